// SPDX-License-Identifier: MIT
// Holds the CLIPBOARD selection and hands UTF8_STRING over in parts (INCR),
// one part of PART_BYTES (60-character lines) every DELAY_MS, PARTS parts
// (0: without end), then the empty part that ends the text. It serves one
// transfer at a time, and ends when another program takes the selection,
// so while it runs it holds the clipboard. Prints "ready" once it holds it.
// Usage: slow_clipboard_owner PART_BYTES DELAY_MS PARTS
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SelectionAnswer.h"

namespace {

Display *display;
Atom targets, utf8, incr;

void Answer(const XSelectionRequestEvent &request, Atom property) {
    AnswerSelectionRequest(display, request, property);
}

// The next event; another program taking the selection ends this one.
XEvent Next() {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionClear) std::exit(0);
    return event;
}

void SendInParts(const XSelectionRequestEvent &request, const std::string &part, int delayMs,
                 long parts) {
    XSelectInput(display, request.requestor, PropertyChangeMask);
    long total = static_cast<long>(part.size()) * parts;
    XChangeProperty(display, request.requestor, request.property, incr, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(&total), 1);
    Answer(request, request.property);
    // Each part goes once the requestor has taken (deleted) the one before.
    for (long sent = 0; parts == 0 || sent <= parts;) {
        XEvent event = Next();
        const XPropertyEvent &change = event.xproperty;
        if (event.type != PropertyNotify || change.window != request.requestor ||
            change.atom != request.property || change.state != PropertyDelete)
            continue;
        usleep(delayMs * 1000);
        const bool last = parts != 0 && sent == parts;
        XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(part.data()),
                        last ? 0 : static_cast<int>(part.size()));
        XFlush(display);
        ++sent;
    }
    XSelectInput(display, request.requestor, 0);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 4) return 2;
    const long partBytes = std::atol(argv[1]), parts = std::atol(argv[3]);
    const int delayMs = std::atoi(argv[2]);
    display = XOpenDisplay(nullptr);
    if (!display) return 1;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    targets = XInternAtom(display, "TARGETS", False);
    utf8 = XInternAtom(display, "UTF8_STRING", False);
    incr = XInternAtom(display, "INCR", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) return 1;
    std::string part;
    for (long i = 0; i < partBytes; ++i) part += i % 61 == 60 ? '\n' : static_cast<char>('a' + i % 26);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event = Next();
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent &request = event.xselectionrequest;
        if (request.target == targets) {
            Atom offered[] = {targets, utf8};
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<unsigned char *>(offered), 2);
            Answer(request, request.property);
        } else if (request.target == utf8) {
            SendInParts(request, part, delayMs, parts);
        } else {
            Answer(request, None);
        }
    }
}
