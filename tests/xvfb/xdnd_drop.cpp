// SPDX-License-Identifier: MIT
// Drops a file on a window as a file manager does (XDND): enter, a
// position at the window's middle, the drop once the window accepts, then
// the file's URI handed over when the window asks for it. Ends with 0 when
// the window finished the drop, 1 when it refused it or did not answer
// within ten seconds.
// Usage: xdnd_drop WINDOW-ID PATH
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SelectionAnswer.h"

namespace {

// Send, Next and Answer read these, so main opens the connection and interns the atoms before it
// calls them.
Display *display;
Window source, target;
Atom enter, position, status, drop, finished, selection, uriList, actionCopy;

// Each message carries source in its first long, so the target knows which window to reply to; the
// meaning of the other four depends on the type.
void Send(Atom type, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(source);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    // With an empty event mask the server delivers to the client that created the target window,
    // whatever events that client selected.
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// The next event before the deadline; false when none came.
bool Next(XEvent *event, std::chrono::steady_clock::time_point deadline) {
    // XPending comes first because it flushes requests and finds events Xlib has already read,
    // which poll on the socket would sleep through. The time left is worked out anew on each pass,
    // so wakeups without a complete event do not extend the wait.
    while (!XPending(display)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, event);
    return true;
}

void Answer(const XSelectionRequestEvent &request, const std::string &uri) {
    // None stays for every target but text/uri-list and tells the requestor that the conversion
    // was refused.
    Atom property = None;
    if (request.target == uriList) {
        XChangeProperty(display, request.requestor, request.property, uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(uri.data()),
                        static_cast<int>(uri.size()));
        property = request.property;
    }
    AnswerSelectionRequest(display, request, property);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xdnd_drop WINDOW-ID PATH\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (!display) return 1;
    // Base 0 accepts both hexadecimal and decimal: 0x1a and 26 name the same window.
    target = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const std::string uri = std::string("file://") + argv[2] + "\r\n";
    source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    enter = XInternAtom(display, "XdndEnter", False);
    position = XInternAtom(display, "XdndPosition", False);
    status = XInternAtom(display, "XdndStatus", False);
    drop = XInternAtom(display, "XdndDrop", False);
    finished = XInternAtom(display, "XdndFinished", False);
    selection = XInternAtom(display, "XdndSelection", False);
    uriList = XInternAtom(display, "text/uri-list", False);
    actionCopy = XInternAtom(display, "XdndActionCopy", False);
    // Ownership comes before the first message, since the target fetches the URI by converting
    // this selection.
    XSetSelectionOwner(display, selection, source, CurrentTime);

    XWindowAttributes where;
    XGetWindowAttributes(display, target, &where);
    int x = 0, y = 0;
    Window child;
    // XdndPosition takes root coordinates: a 200x100 window at (300, 40) gives (400, 90).
    XTranslateCoordinates(display, target, DefaultRootWindow(display), where.width / 2,
                          where.height / 2, &x, &y, &child);
    // The top byte holds the protocol version, 5; the clear low bit says the type list fits in
    // this message.
    Send(enter, 5L << 24, static_cast<long>(uriList), None, None);
    Send(position, 0, (static_cast<long>(x) << 16) | y, CurrentTime, static_cast<long>(actionCopy));

    // One deadline covers the whole exchange and does not restart with each event.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    XEvent event;
    bool dropped = false;
    while (Next(&event, deadline)) {
        // The target may send several statuses; dropped lets only the first trigger a drop.
        if (event.type == ClientMessage && event.xclient.message_type == status && !dropped) {
            if (!(event.xclient.data.l[1] & 1)) {
                std::fprintf(stderr, "xdnd_drop: the window does not take the file\n");
                return 1;
            }
            Send(drop, 0, CurrentTime, 0, 0);
            dropped = true;
        } else if (event.type == SelectionRequest) {
            Answer(event.xselectionrequest, uri);
        } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
            return 0;
        }
    }
    std::fprintf(stderr, "xdnd_drop: the window did not finish the drop in time\n");
    return 1;
}
