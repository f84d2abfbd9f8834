// SPDX-License-Identifier: MIT
// Sections: who holds the selection; the clipboard manager; events of the
// receiving window; reading another program's text.
#include "sdl/X11Selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "core/clipboard/TextLimit.h"
#include "core/message/SessionEnd.h"

namespace win {

namespace {

using Clock = std::chrono::steady_clock;

// How long the program that holds the selection may take to answer, and
// to send each part of a text sent in parts; and the whole read, however
// many parts. The window stays still meanwhile; an owner that is merely
// slow (a busy machine) answers well within the first, and a large text
// comes well within the second (20 MB from another program take about a
// twentieth of a second, the largest a paste can take a few seconds).
constexpr auto kPatience = std::chrono::seconds(5);
constexpr auto kWholeRead = std::chrono::seconds(15);

// Tests shorten the whole read (never lengthen it) with
// TAMSA_CLIPBOARD_READ_MS, so that an owner that never finishes is given
// up in a test's time.
Clock::duration WholeRead() {
    const char *asked = std::getenv("TAMSA_CLIPBOARD_READ_MS");
    const long ms = asked ? std::atol(asked) : 0;
    const auto shorter = std::chrono::milliseconds(ms);
    return ms > 0 && shorter < kWholeRead ? Clock::duration(shorter) : Clock::duration(kWholeRead);
}

Bool OfWindow(Display *, XEvent *event, XPointer window) {
    return event->xany.window == *reinterpret_cast<Window *>(window);
}

// Server times wrap around after 49 days: compared as 32-bit distances.
bool NotBefore(Time time, Time since) {
    return static_cast<int32_t>(static_cast<uint32_t>(time - since)) >= 0;
}

// Latin-1, the form of the oldest programs' text, as UTF-8.
std::string Latin1ToUtf8(const std::string &latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

X11Selection::X11Selection(Display *display, const char *selection)
    : display_(display), name_(selection) {
    std::string selectionName = name_, property = "TAMSA_" + name_;
    char utf8[] = "UTF8_STRING", text[] = "TEXT", incr[] = "INCR", manager[] = "CLIPBOARD_MANAGER",
         saveTargets[] = "SAVE_TARGETS";
    char *names[] = {selectionName.data(), utf8, text, incr, property.data(), manager, saveTargets};
    Atom atoms[7];
    XInternAtoms(display, names, 7, False, atoms);
    selection_ = atoms[0];
    utf8_ = atoms[1];
    textTarget_ = atoms[2];
    incr_ = atoms[3];
    property_ = atoms[4];
    manager_ = atoms[5];
    saveTargets_ = atoms[6];
}

// --- who holds the selection ---------------------------------------------
// Asked of the X server alone, which answers at once.

unsigned long X11Selection::owner() {
    return XGetSelectionOwner(display_, selection_);
}

void X11Selection::noteOwnedHere() {
    ownWindow_ = owner();
}

bool X11Selection::ownedElsewhere() {
    const Window now = owner();
    return now != None && now != ownWindow_;
}

// --- the clipboard manager ---------------------------------------------------

bool X11Selection::askManagerToKeep() {
    if (ownWindow_ == None || owner() != ownWindow_) return false;
    if (XGetSelectionOwner(display_, manager_) == None) return false;
    if (!window_) makeWindow();
    XConvertSelection(display_, manager_, saveTargets_, property_, window_, CurrentTime);
    XFlush(display_);
    return true;
}

bool X11Selection::isManagerAnswer(const XEvent &event) const {
    return event.type == SelectionNotify && event.xselection.requestor == window_ &&
           event.xselection.selection == manager_;
}

// --- events of the receiving window -----------------------------------------

// The window is never destroyed: it goes with the connection, which SDL
// closes when it ends.
void X11Selection::makeWindow() {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
}

// The next event of the window, before the deadline. Events of SDL's
// windows stay queued for SDL. A signal that ends the session ends the
// wait at once (it wakes SDL's window), so the loop can act on it.
bool X11Selection::nextEvent(XEvent *event, Deadline deadline) {
    for (;;) {
        if (XCheckIfEvent(display_, event, OfWindow, reinterpret_cast<XPointer>(&window_)))
            return true;
        if (SessionEndNoted()) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()) + 1);
    }
}

// Reads and deletes the property; nullopt when it could not be read (Xlib
// found no memory for it, say), which no empty part may be taken for.
std::optional<X11Selection::Property> X11Selection::takeProperty() {
    Property property;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display_, window_, property_, 0, INT_MAX / 4, True, AnyPropertyType,
                           &property.type, &format, &items, &left, &data) != Success)
        return std::nullopt;
    if (data && format == 8) property.bytes.assign(reinterpret_cast<char *>(data), items);
    if (data) XFree(data);
    return property;
}

// A time of the server's, for the request: an answer to an earlier
// request, come too late, carries an earlier one.
bool X11Selection::serverTime(unsigned long *time, Deadline whole) {
    XChangeProperty(display_, window_, property_, utf8_, 8, PropModeAppend, nullptr, 0);
    const Deadline deadline = std::min(Clock::now() + kPatience, whole);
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
// property is None when the owner has no text to give in that form.
bool X11Selection::awaitAnswer(unsigned long requested, unsigned long *property, Deadline whole) {
    const Deadline deadline = std::min(Clock::now() + kPatience, whole);
    XEvent event;
    while (nextEvent(&event, deadline)) {
        const XSelectionEvent &answer = event.xselection;
        if (event.type == SelectionNotify && answer.selection == selection_ &&
            (answer.time == CurrentTime || NotBefore(answer.time, requested))) {
            *property = answer.property;
            return true;
        }
    }
    return false;
}

// An owner given up on may still write into the property later (its
// answer, or its next part): the reads after it use another.
void X11Selection::forsakeProperty() {
    const std::string name = "TAMSA_" + name_ + "_" + std::to_string(++forsaken_);
    property_ = XInternAtom(display_, name.c_str(), False);
}

// --- reading another program's text -----------------------------------------

std::optional<std::string> X11Selection::read() {
    pastLimit_.reset();
    if (!window_) makeWindow();
    // What came too late for an earlier read is dropped.
    XEvent stale;
    while (XCheckIfEvent(display_, &stale, OfWindow, reinterpret_cast<XPointer>(&window_))) {
    }
    XDeleteProperty(display_, window_, property_);
    std::optional<std::string> text;
    try {
        text = receive(Clock::now() + WholeRead());
    } catch (const std::bad_alloc &) {
        forsakeProperty();  // the owner may still be sending parts
        throw;
    }
    if (!text) forsakeProperty();
    return text;
}

// Asks for UTF-8, then for Latin-1 and for the owner's choice of form,
// which programs that offer no UTF-8 answer.
std::optional<std::string> X11Selection::receive(Deadline whole) {
    for (unsigned long target : {utf8_, static_cast<unsigned long>(XA_STRING), textTarget_}) {
        unsigned long time = 0, answer = None;
        if (!serverTime(&time, whole)) return std::nullopt;
        XConvertSelection(display_, selection_, target, property_, window_, time);
        if (!awaitAnswer(time, &answer, whole)) return std::nullopt;
        if (answer == None) continue;  // not offered in that form
        std::optional<Property> text = takeProperty();
        if (!text) return std::nullopt;
        TextLimit limit;
        if (text->type == incr_) {
            text = takeParts(whole);
        } else if (!limit.take(text->bytes)) {
            pastLimit_ = TextPastLimit{limit.lines(), true};
            text.reset();
        }
        if (!text) return std::nullopt;  // given up
        // A text given as TEXT, of no form named, is most likely UTF-8 today
        // (malformed bytes become "?" later).
        if (text->type == utf8_ || text->type == textTarget_) return std::move(text->bytes);
        if (text->type == XA_STRING) return Latin1ToUtf8(text->bytes);
        return std::string();  // a form not known here
    }
    return std::string();
}

// A large text comes in parts: each is put in the property after the one
// before has been taken (and the property so deleted); an empty part ends
// it. The parts are taken while the text may still be pasted and the whole
// read lasts; nullopt once it is given up. A text past the bound of lines
// alone is still taken to its end, part by part without keeping it, to
// count its lines.
std::optional<X11Selection::Property> X11Selection::takeParts(Deadline whole) {
    Property text;
    TextLimit limit;
    bool counting = false;  // past the bound of lines: nothing more is kept
    for (;;) {
        const Deadline deadline = std::min(Clock::now() + kPatience, whole);
        XEvent event;
        do {
            if (!nextEvent(&event, deadline)) {
                if (counting) pastLimit_ = TextPastLimit{limit.lines(), false};
                return std::nullopt;
            }
        } while (!(event.type == PropertyNotify && event.xproperty.atom == property_ &&
                   event.xproperty.state == PropertyNewValue));
        std::optional<Property> part = takeProperty();
        if (!part) return std::nullopt;
        if (text.type == None) text.type = part->type;
        if (part->bytes.empty()) {
            if (!counting) return text;
            pastLimit_ = TextPastLimit{limit.lines(), true};
            return std::nullopt;
        }
        if (!limit.take(part->bytes)) {
            if (limit.pastBytes()) {
                pastLimit_ = TextPastLimit{limit.lines(), false};
                return std::nullopt;
            }
            if (!counting) std::string().swap(text.bytes);
            counting = true;
        }
        if (!counting) text.bytes += part->bytes;
    }
}

}  // namespace win
