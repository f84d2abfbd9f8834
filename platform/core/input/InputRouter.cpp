// Input from the backend becomes messages: keys go to the focus window (or
// the active top-level window), the mouse to the window under it or to the
// window that captured it; the desktop window's size, close button and
// focus reach the frame window.
#include <cstdlib>

#include "core/System.h"
#include "core/backend/Backend.h"
#include "core/window/WindowOps.h"
#include "win/win.h"

namespace win {
namespace {

const uint32_t kDoubleClickTime = 500;
const int kDoubleClickDistance = 4;

HWND KeyTarget() {
    WindowManager &wm = Sys().windows;
    if (wm.focus()) return wm.focus();
    // Without a focus window the active (topmost visible) window hears keys.
    const auto &tops = wm.topLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (wm.get(*it).visible) return *it;
    return 0;
}

void PostInput(HWND h, WORD message, WPARAM wParam, LPARAM lParam, WORD layerChar = 0) {
    if (!h) return;
    System &sys = Sys();
    MSG m{};
    m.hwnd = h;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = sys.now();
    m.layerChar = layerChar;
    sys.queue.postInput(m, sys.asyncKeys);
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
    if (!down && e.vk == VK_MENU) system = true;
    WORD message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    LONG lParam = 1;  // repeat count
    if (alt) lParam |= 1L << 29;
    if (down && (wasDown || e.repeat)) lParam |= 1L << 30;
    if (!down) lParam |= (1L << 30) | (1L << 31);
    PostInput(KeyTarget(), message, e.vk, lParam, down ? e.ansiChar : 0);
}

WPARAM MouseKeys() {
    const KeyStates &k = Sys().asyncKeys;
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
    WindowManager &wm = sys.windows;
    if (e.button != 1 && e.kind != InputEvent::Kind::MouseMove) return;
    if (e.kind == InputEvent::Kind::MouseDown) sys.asyncKeys[VK_LBUTTON] |= 0x80;
    if (e.kind == InputEvent::Kind::MouseUp) sys.asyncKeys[VK_LBUTTON] &= 0x7F;

    HWND target = wm.capture();
    bool inClient = true;
    if (!target) target = wm.windowFromPoint(e.x, e.y, &inClient);
    if (!target) return;
    Window &w = wm.get(target);
    int cx, cy;
    wm.clientScreenOrigin(w, &cx, &cy);
    LPARAM clientPos = MAKELONG(static_cast<WORD>(e.x - cx), static_cast<WORD>(e.y - cy));
    LPARAM screenPos = MAKELONG(static_cast<WORD>(e.x), static_cast<WORD>(e.y));

    if (e.kind == InputEvent::Kind::MouseMove) {
        if (!wm.capture() && w.windowClass->cursor && inClient) SetCursor(w.windowClass->cursor);
        if (inClient) PostInput(target, WM_MOUSEMOVE, MouseKeys(), clientPos);
        else PostInput(target, WM_NCMOUSEMOVE, HitCode(w, e.x, e.y), screenPos);
        return;
    }
    // A press on a disabled window (the owner of a modal dialog) is refused.
    if (!wm.capture() && !wm.isEnabledChain(target)) {
        if (e.kind == InputEvent::Kind::MouseDown) MessageBeep(0);
        return;
    }
    if (e.kind == InputEvent::Kind::MouseDown) {
        HWND top = wm.topLevelOf(target);
        HWND focus = wm.focus();
        if (!focus || !wm.isDescendant(top, focus)) SetFocus(top);
        if (!wm.find(target)) return;
        if (!inClient) {
            PostInput(target, WM_NCLBUTTONDOWN, HitCode(w, e.x, e.y), screenPos);
            return;
        }
        bool dbl = w.hasClassStyle(CS_DBLCLKS) && sys.lastClickWindow == target &&
                   sys.now() - sys.lastClickTime <= kDoubleClickTime &&
                   std::abs(e.x - sys.lastClickX) <= kDoubleClickDistance &&
                   std::abs(e.y - sys.lastClickY) <= kDoubleClickDistance;
        PostInput(target, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MouseKeys(), clientPos);
        sys.lastClickWindow = dbl ? 0 : target;
        sys.lastClickTime = sys.now();
        sys.lastClickX = e.x;
        sys.lastClickY = e.y;
        return;
    }
    if (inClient || wm.capture()) PostInput(target, WM_LBUTTONUP, MouseKeys(), clientPos);
    else PostInput(target, WM_NCLBUTTONUP, HitCode(w, e.x, e.y), screenPos);
}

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

}  // namespace

void DeliverInput(const InputEvent &e) {
    switch (e.kind) {
        case InputEvent::Kind::KeyDown: Key(e, true); break;
        case InputEvent::Kind::KeyUp: Key(e, false); break;
        case InputEvent::Kind::Text: {
            if (!(e.ansiChar & 0x100)) break;
            PostInput(KeyTarget(), WM_CHAR, e.ansiChar & 0xFF, 1);
            break;
        }
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::MouseUp:
        case InputEvent::Kind::MouseMove: Mouse(e); break;
        case InputEvent::Kind::Resize: ResizeFrame(e.width, e.height); break;
        case InputEvent::Kind::Close: Close(); break;
        case InputEvent::Kind::FocusLost: Focus(false); break;
        case InputEvent::Kind::FocusGained: Focus(true); break;
    }
}

}  // namespace win
