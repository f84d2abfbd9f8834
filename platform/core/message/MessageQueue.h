// SPDX-License-Identifier: MIT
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
    // Input's window is chosen only when the scan of the queue reaches it,
    // from the focus, the capture and the windows under the pointer as they
    // are by then: a key typed ahead of a press that opens a window, or a
    // drag queued behind the press that captures the mouse, reaches the
    // window it belongs to. A pointer event keeps its screen position in
    // msg.pt and its kind (WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP) in
    // msg.message until it is routed.
    enum class Route : uint8_t { Fixed, Focus, Pointer };

    MSG msg{};
    bool input = false;  // input carries the key states of its moment
    KeyStates keys{};
    Route route = Route::Fixed;
    bool activate = false;  // a button press: its top-level window takes the focus
    // A key press: the character the keyboard layout gives for it
    // (0x100 | ANSI code), which TranslateMessage prefers; 0 for none.
    WORD layoutChar = 0;
};

// A message inside a GetMessage/PeekMessage filter range (0, 0: every one).
inline bool InFilterRange(WORD message, WORD first, WORD last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// Gives routed input its window and message; false drops it.
using InputRouter = bool (*)(QueuedMessage &);

class MessageQueue {
public:
    void post(const MSG &msg) { items_.push_back({msg, false, {}}); }
    void postInput(const MSG &msg, const KeyStates &keys, QueuedMessage::Route route,
                   WORD layoutChar = 0) {
        items_.push_back({msg, true, keys, route, false, layoutChar});
    }
    // The character of a translated key press comes next, before any input
    // that arrived after the key.
    void postNext(const MSG &msg) { items_.push_front({msg, false, {}}); }
    // Takes (or, without remove, copies) the first message for the window
    // filter (0: any) in the range (0, 0: any), routing the input it meets
    // on the way. The router must not post or take messages.
    bool take(HWND filter, WORD first, WORD last, bool remove, InputRouter router,
              QueuedMessage *out);
    void purge(HWND window);
    void postQuit(int code) {
        quit_ = true;
        quitCode_ = code;
    }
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
