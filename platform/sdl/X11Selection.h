// The X server's CLIPBOARD selection, over the desktop window's own X
// connection: who holds it, and the text of another program that holds it.
//
// Reading waits for the other program several seconds, and as long again
// for each part of a large text sent in parts; a program that does not
// answer in time keeps the selection, untouched, and the read gives
// nothing. (SDL's own reading waits about a second and then takes the
// selection itself, emptied: the user's clipboard would be lost.)
#pragma once
#include <chrono>
#include <optional>
#include <string>

struct _XDisplay;
union _XEvent;

namespace win {

class X11Selection {
public:
    explicit X11Selection(_XDisplay *display);

    // The program has just taken the selection (SDL did, for a text it was
    // handed): its present owner is this program's.
    void noteOwnedHere();
    bool ownedElsewhere();  // another program holds it
    // The text of the program that holds the selection, as UTF-8: "" when
    // it offers none, nullopt when it did not answer in time.
    std::optional<std::string> read();

private:
    using Deadline = std::chrono::steady_clock::time_point;
    unsigned long owner();
    void makeWindow();
    bool nextEvent(_XEvent *event, Deadline deadline);
    bool serverTime(unsigned long *time);
    bool awaitAnswer(unsigned long requested, unsigned long *property);
    std::optional<std::string> takeParts();

    _XDisplay *display_;
    unsigned long clipboard_, utf8_, incr_, property_;  // atoms
    unsigned long window_ = 0;    // unmapped; receives the text and its events
    unsigned long ownWindow_ = 0;  // the owner when this program took the selection
};

}  // namespace win
