// SPDX-License-Identifier: MIT
// An X server's selection (CLIPBOARD or PRIMARY), over the desktop window's
// own X connection: who holds it, and the text of another program that
// holds it.
//
// Reading waits for the other program several seconds, and as long again
// for each part of a large text sent in parts, within a limit for the
// whole read; a program that does not answer in time keeps the selection,
// untouched, and the read gives nothing. So does a text larger than any
// paste can take (TextLimit.h), kept no further once it goes past and
// read on, only to count its lines, while it is past the bound of lines
// alone. (SDL's own reading waits about a second and then takes the
// selection itself, emptied: the user's clipboard would be lost.)
#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "core/clipboard/TextLimit.h"

struct _XDisplay;
union _XEvent;

namespace win {

class X11Selection {
public:
    // selection: the atom's name, "CLIPBOARD" or "PRIMARY".
    X11Selection(_XDisplay *display, const char *selection);

    // The program has just taken the selection (SDL did, for a text it was
    // handed): its present owner is this program's.
    void noteOwnedHere();
    bool ownedElsewhere();  // another program holds it
    // The text of the program that holds the selection, as UTF-8: "" when
    // it offers none, nullopt when it did not answer in time or the text
    // is past TextLimit (then pastLimit() says what was known of it) or
    // could not be read. std::bad_alloc when memory runs out on the way;
    // the owner's later parts are then ignored.
    std::optional<std::string> read();
    const std::optional<TextPastLimit> &pastLimit() const { return pastLimit_; }
    // Asks the desktop's clipboard manager (the owner of CLIPBOARD_MANAGER)
    // to keep the text this program holds on the selection once it is
    // gone (SAVE_TARGETS); false when this program does not hold it or no
    // manager runs. The manager then asks this program's window for the
    // text, and answers with an event isManagerAnswer knows.
    bool askManagerToKeep();
    bool isManagerAnswer(const _XEvent &event) const;

private:
    using Deadline = std::chrono::steady_clock::time_point;
    struct Property {
        unsigned long type = 0;  // None when it is not there
        std::string bytes;       // 8-bit data only
    };
    unsigned long owner();
    void makeWindow();
    bool nextEvent(_XEvent *event, Deadline deadline);
    std::optional<Property> takeProperty();
    void forsakeProperty();
    bool serverTime(unsigned long *time, Deadline whole);
    bool awaitAnswer(unsigned long requested, unsigned long *property, Deadline whole);
    std::optional<std::string> receive(Deadline whole);
    std::optional<Property> takeParts(Deadline whole);

    _XDisplay *display_;
    std::string name_;  // of the selection: CLIPBOARD or PRIMARY
    unsigned long selection_, utf8_, textTarget_, incr_, manager_, saveTargets_;  // atoms
    unsigned long property_;        // the atom the text is received in
    unsigned forsaken_ = 0;         // properties left to owners given up on
    unsigned long window_ = 0;      // unmapped; receives the text and its events
    unsigned long ownWindow_ = 0;   // the owner when this program took the selection
    std::optional<TextPastLimit> pastLimit_;  // of the last read
};

}  // namespace win
