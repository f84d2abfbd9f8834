// The thread's queue: posted messages and input in arrival order, the quit
// flag, and the timers. Paint messages are not queued: they are made when
// the queue is empty and a window has something to paint.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "win/types.h"

namespace win {

// Key states as GetKeyState reports them: bit 0x80 down, bit 0x01 toggled.
using KeyStates = std::array<uint8_t, 256>;

struct QueuedMessage {
    MSG msg{};
    bool input = false;  // input carries the key states of its moment
    KeyStates keys{};
};

class MessageQueue {
public:
    void post(const MSG &msg) { items_.push_back({msg, false, {}}); }
    void postInput(const MSG &msg, const KeyStates &keys) { items_.push_back({msg, true, keys}); }
    // The character of a translated key press comes next, before any input
    // that arrived after the key.
    void postNext(const MSG &msg) { items_.push_front({msg, false, {}}); }
    // Takes (or, without remove, copies) the first message for the window
    // filter (0: any) in the range (0, 0: any).
    bool take(HWND filter, WORD first, WORD last, bool remove, QueuedMessage *out);
    void purge(HWND window);
    void postQuit(int code) { quit_ = true; quitCode_ = code; }
    bool quitPending() const { return quit_; }
    int quitCode() const { return quitCode_; }
    void clearQuit() { quit_ = false; }
    bool empty() const { return items_.empty(); }
    void clear();

private:
    std::deque<QueuedMessage> items_;
    bool quit_ = false;
    int quitCode_ = 0;
};

class Timers {
public:
    void set(HWND window, WORD id, uint32_t interval, uint32_t now);
    bool kill(HWND window, WORD id);
    void killAll(HWND window);
    // A WM_TIMER for the first timer due at 'now' that passes the filter;
    // the timer is rescheduled when remove is set.
    bool takeDue(uint32_t now, HWND filter, bool remove, MSG *out);
    // Milliseconds until the next timer is due, or -1 when there is none.
    int msUntilNext(uint32_t now) const;
    void clear() { timers_.clear(); }

private:
    struct Timer {
        HWND window;
        WORD id;
        uint32_t interval;
        uint32_t due;
    };
    std::vector<Timer> timers_;
};

}  // namespace win
