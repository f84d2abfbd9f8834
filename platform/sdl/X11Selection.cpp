// Sections: who holds the selection; events of the receiving window;
// reading another program's text.
#include "sdl/X11Selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <climits>
#include <cstdint>

namespace win {

namespace {

using Clock = std::chrono::steady_clock;

// How long the program that holds the selection may take to answer, and
// to send each part of a text sent in parts. The window stays still
// meanwhile; an owner that is merely slow (a large text, a busy machine)
// answers well within it.
constexpr auto kPatience = std::chrono::seconds(5);

Bool OfWindow(Display *, XEvent *event, XPointer window) {
    return event->xany.window == *reinterpret_cast<Window *>(window);
}

// Server times wrap around after 49 days: compared as 32-bit distances.
bool NotBefore(Time time, Time since) {
    return static_cast<int32_t>(static_cast<uint32_t>(time - since)) >= 0;
}

struct Property {
    Atom type = None;
    std::string bytes;  // 8-bit data only
};

// Reads and deletes a property of the window.
Property TakeProperty(Display *display, Window window, Atom name) {
    Property property;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, INT_MAX / 4, True, AnyPropertyType,
                           &property.type, &format, &items, &left, &data) != Success)
        return Property{};
    if (data && format == 8) property.bytes.assign(reinterpret_cast<char *>(data), items);
    if (data) XFree(data);
    return property;
}

}  // namespace

X11Selection::X11Selection(Display *display) : display_(display) {
    char clipboard[] = "CLIPBOARD", utf8[] = "UTF8_STRING", incr[] = "INCR",
         property[] = "TAMSA_SELECTION";
    char *names[] = {clipboard, utf8, incr, property};
    Atom atoms[4];
    XInternAtoms(display, names, 4, False, atoms);
    clipboard_ = atoms[0];
    utf8_ = atoms[1];
    incr_ = atoms[2];
    property_ = atoms[3];
}

// --- who holds the selection ---------------------------------------------
// Asked of the X server alone, which answers at once.

unsigned long X11Selection::owner() {
    return XGetSelectionOwner(display_, clipboard_);
}

void X11Selection::noteOwnedHere() {
    ownWindow_ = owner();
}

bool X11Selection::ownedElsewhere() {
    const Window now = owner();
    return now != None && now != ownWindow_;
}

// --- events of the receiving window -----------------------------------------

// The window is never destroyed: it goes with the connection, which SDL
// closes when it ends.
void X11Selection::makeWindow() {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
}

// The next event of the window, before the deadline. Events of SDL's
// windows stay queued for SDL.
bool X11Selection::nextEvent(XEvent *event, Deadline deadline) {
    for (;;) {
        if (XCheckIfEvent(display_, event, OfWindow, reinterpret_cast<XPointer>(&window_)))
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()) + 1);
    }
}

// A time of the server's, for the request: an answer to an earlier
// request, come too late, carries an earlier one.
bool X11Selection::serverTime(unsigned long *time) {
    XChangeProperty(display_, window_, property_, utf8_, 8, PropModeAppend, nullptr, 0);
    const Deadline deadline = Clock::now() + kPatience;
    XEvent event;
    while (nextEvent(&event, deadline)) {
        if (event.type == PropertyNotify && event.xproperty.atom == property_ &&
            event.xproperty.state == PropertyNewValue) {
            *time = event.xproperty.time;
            return true;
        }
    }
    return false;
}

// Waits for the owner's answer to the request made at `requested`; its
// property is None when the owner has no text to give.
bool X11Selection::awaitAnswer(unsigned long requested, unsigned long *property) {
    const Deadline deadline = Clock::now() + kPatience;
    XEvent event;
    while (nextEvent(&event, deadline)) {
        const XSelectionEvent &answer = event.xselection;
        if (event.type == SelectionNotify && answer.selection == clipboard_ &&
            (answer.time == CurrentTime || NotBefore(answer.time, requested))) {
            *property = answer.property;
            return true;
        }
    }
    return false;
}

// --- reading another program's text -----------------------------------------

std::optional<std::string> X11Selection::read() {
    if (!window_) makeWindow();
    // What came too late for an earlier read is dropped.
    XEvent stale;
    while (XCheckIfEvent(display_, &stale, OfWindow, reinterpret_cast<XPointer>(&window_))) {
    }
    XDeleteProperty(display_, window_, property_);
    unsigned long time = 0, answer = None;
    if (!serverTime(&time)) return std::nullopt;
    XConvertSelection(display_, clipboard_, utf8_, property_, window_, time);
    if (!awaitAnswer(time, &answer)) return std::nullopt;
    if (answer == None) return std::string();
    Property text = TakeProperty(display_, window_, property_);
    if (text.type == incr_) return takeParts();
    return text.type == utf8_ ? text.bytes : std::string();
}

// A large text comes in parts: each is put in the property after the one
// before has been taken (and the property so deleted); an empty part ends it.
std::optional<std::string> X11Selection::takeParts() {
    std::string text;
    for (;;) {
        const Deadline deadline = Clock::now() + kPatience;
        XEvent event;
        do {
            if (!nextEvent(&event, deadline)) return std::nullopt;
        } while (!(event.type == PropertyNotify && event.xproperty.atom == property_ &&
                   event.xproperty.state == PropertyNewValue));
        Property part = TakeProperty(display_, window_, property_);
        if (part.bytes.empty()) return text;
        text += part.bytes;
    }
}

}  // namespace win
