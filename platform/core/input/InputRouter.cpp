// SPDX-License-Identifier: MIT
// Input from the backend becomes messages: keys go to the focus window (or
// the active top-level window), the mouse to the window under it or to the
// window that captured it, the wheel to the scroll bar of the window under
// the pointer; the desktop window's size, close button and
// focus reach the frame window. Key states change when the event arrives;
// the window an input message goes to is chosen when the queue reaches it.
//
// Sections: posting input; routing the pointer and the wheel; the desktop
// window's events; the entry points.
#include "core/input/InputRouter.h"

#include <cstdlib>
#include <cstring>

#include "core/System.h"
#include "core/backend/Backend.h"
#include "core/window/WindowOps.h"
#include "win/win.h"

namespace win {
namespace {

const uint32_t kDoubleClickTime = 500;
const int kDoubleClickDistance = 4;

// ---- Posting input ----

HWND KeyTarget() {
    WindowManager &wm = Sys().windows;
    if (wm.focus()) return wm.focus();
    // Without a focus window the active (topmost visible) window hears keys.
    const auto &tops = wm.topLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (wm.get(*it).visible) return *it;
    return 0;
}

// Queues a key message for the window that has the focus when it is taken.
void PostKeyInput(WORD message, WPARAM wParam, LPARAM lParam, WORD layoutChar = 0) {
    System &sys = Sys();
    MSG m{};
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = sys.now();
    sys.queue.postInput(m, sys.asyncKeys, QueuedMessage::Route::Focus, layoutChar);
}

// Queues a pointer event (WM_MOUSEMOVE, a button going down or up at a
// screen position) for the window under it or holding the capture when it
// is taken.
void PostPointerInput(WORD kind, int x, int y) {
    System &sys = Sys();
    MSG m{};
    m.message = kind;
    m.time = sys.now();
    m.pt = POINT{static_cast<SHORT>(x), static_cast<SHORT>(y)};
    sys.queue.postInput(m, sys.asyncKeys, QueuedMessage::Route::Pointer);
}

void Key(const InputEvent &e, bool down) {
    System &sys = Sys();
    uint8_t &state = sys.asyncKeys[e.vk & 0xFF];
    bool wasDown = state & 0x80;
    if (down) {
        if (!wasDown) state ^= 0x01;  // the toggle flips on each fresh press
        state |= 0x80;
    } else {
        state &= static_cast<uint8_t>(~0x80);
    }
    bool alt = (sys.asyncKeys[VK_MENU] & 0x80) != 0;
    // With Alt held, or for Alt itself, the keys are system keys.
    bool system = alt || e.vk == VK_MENU;
    WORD message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    LONG lParam = 1;  // repeat count
    if (alt) lParam |= 1L << 29;
    if (down && (wasDown || e.repeat)) lParam |= 1L << 30;
    if (!down) lParam |= (1L << 30) | (1L << 31);
    PostKeyInput(message, e.vk, lParam, down ? e.ansiChar : 0);
}

WPARAM MouseKeys(const KeyStates &k) {
    WPARAM w = 0;
    if (k[VK_LBUTTON] & 0x80) w |= MK_LBUTTON;
    if (k[VK_SHIFT] & 0x80) w |= MK_SHIFT;
    if (k[VK_CONTROL] & 0x80) w |= MK_CONTROL;
    return w;
}

int HitCode(const Window &w, int x, int y) {
    WindowManager &wm = Sys().windows;
    NonClientLayout l = wm.layout(w);
    int wx, wy;  // screen position of the window's corner
    wm.clientScreenOrigin(w, &wx, &wy);
    wx -= l.client.left;
    wy -= l.client.top;
    if (l.verticalBar.contains(x - wx, y - wy)) return HTVSCROLL;
    if (l.menuBar.contains(x - wx, y - wy)) return HTMENU;
    return HTBORDER;
}

void Mouse(const InputEvent &e) {
    System &sys = Sys();
    // The middle button (3) pastes the primary selection; it reaches only
    // client areas and works no control of the layer's own.
    if (e.button == 3 && e.kind != InputEvent::Kind::MouseMove) {
        PostPointerInput(e.kind == InputEvent::Kind::MouseDown ? WM_MBUTTONDOWN : WM_MBUTTONUP, e.x,
                         e.y);
        return;
    }
    if (e.button != 1 && e.kind != InputEvent::Kind::MouseMove) return;
    WORD kind = WM_MOUSEMOVE;
    if (e.kind == InputEvent::Kind::MouseDown) {
        sys.asyncKeys[VK_LBUTTON] |= 0x80;
        kind = WM_LBUTTONDOWN;
    }
    if (e.kind == InputEvent::Kind::MouseUp) {
        sys.asyncKeys[VK_LBUTTON] &= 0x7F;
        kind = WM_LBUTTONUP;
    }
    PostPointerInput(kind, e.x, e.y);
}

// ---- Routing the pointer and the wheel ----

// A pointer message for the client area: the buttons and keys held, and
// the position in client coordinates.
void AsClientMessage(MSG &m, const QueuedMessage &q, const Window &w, int x, int y) {
    int cx, cy;
    Sys().windows.clientScreenOrigin(w, &cx, &cy);
    m.wParam = MouseKeys(q.keys);
    m.lParam = MAKELONG(static_cast<WORD>(x - cx), static_cast<WORD>(y - cy));
}

// A pointer message outside the client area: the part hit, and the screen
// position.
void AsNonClientMessage(MSG &m, WORD message, const Window &w, int x, int y) {
    m.message = message;
    m.wParam = static_cast<WPARAM>(HitCode(w, x, y));
    m.lParam = MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}

// A second press on the same window, soon and close enough after the first.
bool IsDoubleClick(const Window &w, const MSG &m, int x, int y) {
    const System &sys = Sys();
    return w.hasClassStyle(CS_DBLCLKS) && sys.lastClickWindow == w.handle &&
           m.time - sys.lastClickTime <= kDoubleClickTime &&
           std::abs(x - sys.lastClickX) <= kDoubleClickDistance &&
           std::abs(y - sys.lastClickY) <= kDoubleClickDistance;
}

void RouteMove(QueuedMessage &q, const Window &w, bool inClient, int x, int y) {
    if (!Sys().windows.capture() && w.windowClass->cursor && inClient)
        SetCursor(w.windowClass->cursor);
    if (inClient)
        AsClientMessage(q.msg, q, w, x, y);
    else
        AsNonClientMessage(q.msg, WM_NCMOUSEMOVE, w, x, y);
}

// A press activates its window; a double click needs the class's consent.
// The click after a double click starts counting afresh.
void RoutePress(QueuedMessage &q, const Window &w, bool inClient, int x, int y) {
    System &sys = Sys();
    MSG &m = q.msg;
    q.activate = true;
    if (!inClient) {
        AsNonClientMessage(m, WM_NCLBUTTONDOWN, w, x, y);
        return;
    }
    bool dbl = IsDoubleClick(w, m, x, y);
    m.message = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    AsClientMessage(m, q, w, x, y);
    sys.lastClickWindow = dbl ? 0 : w.handle;
    sys.lastClickTime = m.time;
    sys.lastClickX = x;
    sys.lastClickY = y;
}

// A release goes to the window holding the capture as a client message
// wherever it happens.
void RouteRelease(QueuedMessage &q, const Window &w, bool inClient, int x, int y) {
    if (inClient || Sys().windows.capture())
        AsClientMessage(q.msg, q, w, x, y);
    else
        AsNonClientMessage(q.msg, WM_NCLBUTTONUP, w, x, y);
}

bool RoutePointer(QueuedMessage &q) {
    WindowManager &wm = Sys().windows;
    MSG &m = q.msg;
    int x = m.pt.x, y = m.pt.y;
    HWND target = wm.capture();
    bool inClient = true;
    if (!target) target = wm.windowFromPoint(x, y, &inClient);
    const Window *w = wm.find(target);
    if (!w) return false;
    m.hwnd = target;
    if (m.message == WM_MOUSEMOVE) {
        RouteMove(q, *w, inClient, x, y);
        return true;
    }
    if (m.message == WM_MBUTTONDOWN || m.message == WM_MBUTTONUP) {
        if (!inClient || (!wm.capture() && !wm.isEnabledChain(target))) return false;
        AsClientMessage(m, q, *w, x, y);
        return true;
    }
    bool down = m.message == WM_LBUTTONDOWN;
    // A press on a disabled window (the owner of a modal dialog) is refused.
    if (!wm.capture() && !wm.isEnabledChain(target)) {
        if (down) MessageBeep(0);
        return false;
    }
    if (down)
        RoutePress(q, *w, inClient, x, y);
    else
        RouteRelease(q, *w, inClient, x, y);
    return true;
}

// The wheel goes to the window under the pointer, or to the nearest window
// above it that has a vertical scroll bar, as WM_MOUSEWHEEL (and
// WM_MOUSEHWHEEL sideways, which Shift makes of the wheel too). A window a
// modal dialog has disabled does not scroll.
void Wheel(const InputEvent &e) {
    System &sys = Sys();
    WindowManager &wm = sys.windows;
    bool inClient = true;
    HWND target = wm.windowFromPoint(e.x, e.y, &inClient);
    while (target && !wm.get(target).verticalBar) target = wm.get(target).parent;
    if (!target || !wm.isEnabledChain(target)) return;
    int notches = e.notches, sideways = e.sidewaysNotches;
    if (sys.asyncKeys[VK_SHIFT] & 0x80) {
        sideways -= notches;  // away from the user: to the left
        notches = 0;
    }
    const LPARAM where = MAKELONG(static_cast<WORD>(e.x), static_cast<WORD>(e.y));
    if (notches != 0) PostMessage(target, WM_MOUSEWHEEL, static_cast<WPARAM>(notches), where);
    if (sideways != 0) PostMessage(target, WM_MOUSEHWHEEL, static_cast<WPARAM>(sideways), where);
}

// ---- The desktop window's events ----

void Close() {
    WindowManager &wm = Sys().windows;
    HWND frame = wm.frameWindow();
    if (!frame) {
        PostQuitMessage(0);
        return;
    }
    // The close button of a window that a modal dialog has disabled waits.
    if (!wm.get(frame).enabled) {
        MessageBeep(0);
        return;
    }
    PostMessage(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Focus(bool gained) {
    System &sys = Sys();
    if (gained) {
        HWND back = sys.focusBeforeDeactivation;
        sys.focusBeforeDeactivation = 0;
        if (back && sys.windows.find(back) && !sys.windows.focus()) SetFocus(back);
        return;
    }
    if (!sys.windows.focus()) return;
    sys.focusBeforeDeactivation = sys.windows.focus();
    SetFocus(0);
    // Keys held when the desktop took the focus away are released.
    for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LBUTTON}) sys.asyncKeys[vk] &= 0x7F;
}

// Files dropped on the desktop window go to the window that takes them, as
// WM_DROPFILES with a block of their paths (DragQueryFile); while a modal
// dialog has disabled it, or when no window takes them, the drop beeps.
void DropFiles(const InputEvent &e) {
    System &sys = Sys();
    HWND target = sys.dropTarget;
    if (!target || !sys.windows.find(target) || !sys.windows.isEnabledChain(target) ||
        e.paths.empty()) {
        MessageBeep(0);
        return;
    }
    HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(e.paths.size() + 1));
    if (!drop) {
        MessageBeep(0);
        return;
    }
    std::memcpy(GlobalLock(drop), e.paths.c_str(), e.paths.size() + 1);  // a NUL more ends the list
    GlobalUnlock(drop);
    if (!PostMessage(target, WM_DROPFILES, static_cast<WPARAM>(drop), 0)) GlobalFree(drop);
}

}  // namespace

// ---- The entry points ----

void DeliverInput(const InputEvent &e) {
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            Key(e, true);
            break;
        case InputEvent::Kind::KeyUp:
            Key(e, false);
            break;
        case InputEvent::Kind::Text: {
            if (!(e.ansiChar & 0x100)) break;
            PostKeyInput(WM_CHAR, e.ansiChar & 0xFF, 1);
            break;
        }
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::MouseUp:
        case InputEvent::Kind::MouseMove:
            Mouse(e);
            break;
        case InputEvent::Kind::Wheel:
            Wheel(e);
            break;
        case InputEvent::Kind::Resize:
            ResizeFrame(e.width, e.height);
            break;
        case InputEvent::Kind::Exposed:
            Sys().screen.markDirty();
            break;
        case InputEvent::Kind::Close:
            Close();
            break;
        case InputEvent::Kind::FocusLost:
            Focus(false);
            break;
        case InputEvent::Kind::FocusGained:
            Focus(true);
            break;
        case InputEvent::Kind::DropFiles:
            DropFiles(e);
            break;
    }
}

bool RouteQueuedInput(QueuedMessage &q) {
    if (q.route == QueuedMessage::Route::Pointer) return RoutePointer(q);
    q.msg.hwnd = KeyTarget();
    return q.msg.hwnd != 0;
}

bool ActivateForPress(HWND target) {
    WindowManager &wm = Sys().windows;
    HWND top = wm.topLevelOf(target);
    HWND focus = wm.focus();
    if (top && (!focus || !wm.isDescendant(top, focus))) SetFocus(top);
    return wm.find(target) != nullptr;
}

}  // namespace win
