// SPDX-License-Identifier: MIT
#include "core/message/MessageQueue.h"

#include <algorithm>

#include "win/constants.h"

namespace win {
// Keeps waiting messages and timers in two separate lists, each scanned from the front so that the
// first match wins. Input is routed once, when a scan first reaches it, and stays Fixed even if
// the filter then passes over it. An entry the router refuses is erased even when the caller only
// peeks. Timers hold absolute due times on a 32-bit clock that may wrap.
bool MessageQueue::take(HWND filter, WORD first, WORD last, bool remove, InputRouter router,
                        QueuedMessage *out) {
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->route != QueuedMessage::Route::Fixed) {
            if (!router(*it)) {
                it = items_.erase(it);
                continue;
            }
            it->route = QueuedMessage::Route::Fixed;
        }
        if ((filter && it->msg.hwnd != filter) || !InFilterRange(it->msg.message, first, last)) {
            ++it;
            continue;
        }
        *out = *it;
        if (remove) items_.erase(it);
        return true;
    }
    return false;
}

void MessageQueue::purge(HWND window) {
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&](const QueuedMessage &q) { return q.msg.hwnd == window; }),
                 items_.end());
}

void MessageQueue::clear() {
    items_.clear();
    quit_ = false;
    quitCode_ = 0;
}

void Timers::set(HWND window, WORD id, uint32_t interval, uint32_t now) {
    for (Timer &t : timers_)
        if (t.window == window && t.id == id) {
            // Setting a timer again restarts its wait from now, so a window and id never have two
            // entries.
            t.interval = interval;
            t.due = now + interval;
            return;
        }
    timers_.push_back({window, id, interval, now + interval});
}

bool Timers::kill(HWND window, WORD id) {
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer &t) { return t.window == window && t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

void Timers::killAll(HWND window) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer &t) { return t.window == window; }),
                  timers_.end());
}

bool Timers::takeDue(uint32_t now, HWND filter, bool remove, MSG *out) {
    for (Timer &t : timers_) {
        if (filter && t.window != filter) continue;
        // The signed difference survives the clock's wrap: now 0xFFFFFFFB and due 5 give -10, not
        // yet due.
        if (static_cast<int32_t>(now - t.due) < 0) continue;
        *out = MSG{};
        out->hwnd = t.window;
        out->message = WM_TIMER;
        out->wParam = t.id;
        out->time = now;
        // Counting from now merges missed periods into one message: due 100, interval 50, taken at
        // 270, is next due at 320.
        if (remove) t.due = now + t.interval;
        return true;
    }
    return false;
}

int Timers::msUntilNext(uint32_t now) const {
    int best = -1;
    for (const Timer &t : timers_) {
        // An overdue timer counts as 0, since a negative wait would be mistaken for having no
        // timer.
        int wait = std::max(0, static_cast<int>(static_cast<int32_t>(t.due - now)));
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

}  // namespace win
