// SPDX-License-Identifier: MIT
// A clipboard manager as desktops run one: it holds CLIPBOARD_MANAGER, and
// when a program asks it to keep the clipboard (SAVE_TARGETS, usually as
// the program ends) it takes the text of CLIPBOARD's owner as UTF8_STRING,
// answers the request, and from then on holds CLIPBOARD with that text
// itself. Each text it keeps is also written to SAVED_FILE. Prints "ready"
// once it holds CLIPBOARD_MANAGER; runs until it is stopped.
// Usage: clipboard_manager SAVED_FILE
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <climits>
#include <cstdio>
#include <string>

#include "SelectionAnswer.h"

namespace {

Display *display;
Window window;
Atom clipboard, manager, saveTargets, targets, utf8, received;
std::string text;

void Answer(const XSelectionRequestEvent &request, Atom property) {
    AnswerSelectionRequest(display, request, property);
}

// The owner's text, as it answered the conversion; false when it gave none.
bool TakeReceived(std::string *out) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, received, 0, INT_MAX / 4, True, AnyPropertyType, &type,
                           &format, &items, &left, &data) != Success)
        return false;
    const bool got = data && format == 8 && type == utf8;
    if (got) out->assign(reinterpret_cast<char *>(data), items);
    if (data) XFree(data);
    return got;
}

// The clipboard's text for another program, as its owner now.
void Serve(const XSelectionRequestEvent &request) {
    if (request.target == targets) {
        Atom offered[] = {targets, utf8};
        XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(offered), 2);
        Answer(request, request.property);
    } else if (request.target == utf8) {
        XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(text.data()),
                        static_cast<int>(text.size()));
        Answer(request, request.property);
    } else {
        Answer(request, None);
    }
}

// A program may end before the answer reaches it: its window is gone.
int IgnoreError(Display *, XErrorEvent *) {
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: clipboard_manager SAVED_FILE\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (!display) return 1;
    XSetErrorHandler(IgnoreError);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    clipboard = XInternAtom(display, "CLIPBOARD", False);
    manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    saveTargets = XInternAtom(display, "SAVE_TARGETS", False);
    targets = XInternAtom(display, "TARGETS", False);
    utf8 = XInternAtom(display, "UTF8_STRING", False);
    received = XInternAtom(display, "MANAGER_RECEIVED", False);
    XSetSelectionOwner(display, manager, window, CurrentTime);
    if (XGetSelectionOwner(display, manager) != window) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    XSelectionRequestEvent saving{};  // the SAVE_TARGETS request being served
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest && event.xselectionrequest.selection == clipboard) {
            Serve(event.xselectionrequest);
        } else if (event.type == SelectionRequest &&
                   event.xselectionrequest.target == saveTargets) {
            saving = event.xselectionrequest;
            XConvertSelection(display, clipboard, utf8, received, window, saving.time);
            XFlush(display);
        } else if (event.type == SelectionRequest) {
            Answer(event.xselectionrequest, None);
        } else if (event.type == SelectionNotify && event.xselection.selection == clipboard &&
                   saving.requestor) {
            std::string kept;
            const bool got = event.xselection.property != None && TakeReceived(&kept);
            if (got) {
                text = kept;
                XSetSelectionOwner(display, clipboard, window, CurrentTime);
                if (FILE *file = std::fopen(argv[1], "wb")) {
                    std::fwrite(text.data(), 1, text.size(), file);
                    std::fclose(file);
                }
            }
            // Done: the requested property, emptied, says it was kept.
            if (got && saving.property != None)
                XChangeProperty(display, saving.requestor, saving.property, XA_ATOM, 32,
                                PropModeReplace, nullptr, 0);
            Answer(saving, got ? saving.property : None);
            saving = XSelectionRequestEvent{};
        }
    }
}
