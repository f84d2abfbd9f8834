// SPDX-License-Identifier: MIT
#include "core/message/MessageLoop.h"

#include "core/System.h"
#include "core/input/InputRouter.h"
#include "win/constants.h"

namespace win {
// Chooses the next message in a fixed order: a queued entry, then the quit message, then a paint,
// then a due timer. A paint is made up from a window's update area, so the same window is found
// again until that area is emptied. Taking a message also stores its layout character, and for
// input its key states, in System, where TranslateMessage and GetKeyState read them.
HWND FindWindowToPaint(HWND filter) {
    WindowManager &wm = Sys().windows;
    for (HWND h : wm.allWindows()) {
        if (filter && h != filter) continue;
        const Window &w = wm.get(h);
        if (!w.update.empty() && wm.isShowing(h)) return h;
    }
    return 0;
}

bool FetchMessage(MSG *msg, HWND filter, WORD first, WORD last, bool remove) {
    System &sys = Sys();
    QueuedMessage q;
    while (sys.queue.take(filter, first, last, remove, RouteQueuedInput, &q)) {
        // A posted key message carries no layout character of its own.
        if (remove) sys.messageLayoutChar = q.input ? q.layoutChar : 0;
        if (q.input && remove) {
            sys.messageKeys = q.keys;
            // The press is already off the queue here, so a refused activation drops it and the
            // scan takes the next entry.
            if (q.activate && !ActivateForPress(q.msg.hwnd)) continue;
        }
        *msg = q.msg;
        return true;
    }
    // Quit waits until no queued message matches, but it ignores the filter range.
    if (sys.queue.quitPending()) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(sys.queue.quitCode());
        if (remove) sys.queue.clearQuit();
        return true;
    }
    if (InFilterRange(WM_PAINT, first, last)) {
        if (HWND h = FindWindowToPaint(filter)) {
            *msg = MSG{};
            msg->hwnd = h;
            msg->message = WM_PAINT;
            msg->time = sys.now();
            return true;
        }
    }
    if (InFilterRange(WM_TIMER, first, last) && sys.timers.takeDue(sys.now(), filter, remove, msg))
        return true;
    return false;
}

void RefreshScreen() {
    System &sys = Sys();
    if (sys.caret.tick(sys.now())) sys.screen.markCaretDirty();
    sys.screen.tickFlash(sys.now());
    sys.screen.presentIfDirty();
}

int IdleTimeout() {
    System &sys = Sys();
    int soonest = -1;
    // A wait of -1 means nothing is pending and must not win: -1, 530 and 200 give 200.
    for (int ms : {sys.timers.msUntilNext(sys.now()), sys.caret.msUntilToggle(sys.now()),
                   sys.screen.msUntilFlashEnds(sys.now())})
        if (ms >= 0 && (soonest < 0 || ms < soonest)) soonest = ms;
    return soonest;
}

}  // namespace win
