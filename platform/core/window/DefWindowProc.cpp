// SPDX-License-Identifier: MIT
// The default handling of messages a window procedure passes on.
#include <cstdlib>
#include <cstring>

#include "core/System.h"
#include "core/menu/MenuInput.h"
#include "core/scroll/ScrollTracking.h"
#include "core/window/WindowOps.h"
#include "win/win.h"

using namespace win;

namespace {

// Answers messages by default: DefWindowProc picks the case, and the helpers here look the handle
// up and return 0 for an unknown window. Erasing, text and the wheel are handled in place, while
// menu and scroll bar input is passed on. The text messages share the window's text field, and
// their pointers arrive as LPARAM tokens that must be turned back into addresses. Closing goes by
// way of WM_CLOSE, so a window procedure can step in before the window is destroyed.
LONG EraseBackground(HWND h, HDC dc) {
    Window *w = Sys().windows.find(h);
    COLORREF color;
    if (!w || !w->windowClass->background ||
        !Sys().gdi.brushColor(w->windowClass->background, &color))
        return 0;
    DeviceContext *context = Sys().gdi.dc(dc);
    RECT r{0, 0, 0, 0};
    // During a paint only the clip is filled; otherwise the whole client area is.
    if (context && context->paintClip) {
        const PixelRect &p = *context->paintClip;
        r = RECT{static_cast<SHORT>(p.left), static_cast<SHORT>(p.top), static_cast<SHORT>(p.right),
                 static_cast<SHORT>(p.bottom)};
    } else {
        GetClientRect(h, &r);
    }
    return FillRect(dc, &r, w->windowClass->background) ? 1 : 0;
}

LONG CopyText(HWND h, WORD size, LPARAM out) {
    Window *w = Sys().windows.find(h);
    char *dest = static_cast<char *>(LParamToPointer(out));
    // Size 0 has no room even for the terminator, and size - 1 would become a huge count.
    if (!w || !dest || size == 0) return 0;
    // The size includes the terminator: "Hello" with size 5 is copied as "Hell" and returns 4.
    size_t n = std::min<size_t>(w->text.size(), size - 1);
    std::memcpy(dest, w->text.data(), n);
    dest[n] = 0;
    return static_cast<LONG>(n);
}

LONG SetText(HWND h, LPARAM text) {
    Window *w = Sys().windows.find(h);
    const char *s = static_cast<const char *>(LParamToPointer(text));
    if (!w) return 0;
    w->text = s ? s : "";
    if (h == Sys().windows.frameWindow()) Sys().backend().setTitle(w->text);
    // The caption is drawn from this text, so the frame has to be painted again.
    w->nonClientDirty = true;
    Sys().screen.markDirty();
    return 1;
}

// The wheel works the window's vertical bar as its arrows do, so the
// window's own scrolling rules apply: three lines a notch, one for a list
// box, whose lines are whole entries.
LONG WheelAsArrows(HWND h, WPARAM wParam) {
    Window *w = Sys().windows.find(h);
    // The cast restores the sign: 0xFFFF is one notch down, -1.
    const int notches = static_cast<SHORT>(wParam);
    if (!w || !w->verticalBar || notches == 0) return 0;
    const bool listBox = w->windowClass && w->windowClass->name == "listbox";
    const int lines = std::abs(notches) * (listBox ? 1 : 3);
    const WPARAM code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
    // A handler may destroy the window while it scrolls, so the handle is checked before each send
    // and w is not used again. Two notches down in an ordinary window send SB_LINEDOWN six times,
    // then SB_ENDSCROLL.
    for (int i = 0; i < lines && IsWindow(h); ++i) SendMessage(h, WM_VSCROLL, code, 0);
    if (IsWindow(h)) SendMessage(h, WM_VSCROLL, SB_ENDSCROLL, 0);
    return 0;
}

}  // namespace

LONG DefWindowProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Nothing is drawn, but the pair is still needed: under the Windows contract it
            // validates the update region, without which WM_PAINT would keep coming.
            BeginPaint(h, &ps);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return EraseBackground(h, wParam);
        case WM_CLOSE:
            DestroyWindow(h);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits are masked off because Windows reserves them for its own use in
            // system commands.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(h, WM_CLOSE, 0, 0);
            return 0;
        case WM_SETTEXT:
            return SetText(h, lParam);
        case WM_GETTEXT:
            return CopyText(h, wParam, lParam);
        case WM_GETTEXTLENGTH: {
            Window *w = Sys().windows.find(h);
            return w ? static_cast<LONG>(w->text.size()) : 0;
        }
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            return DefMenuMessage(h, message, wParam, lParam);
        case WM_NCLBUTTONDOWN:
            if (wParam == HTMENU) return DefMenuMessage(h, message, wParam, lParam);
            return HandleWindowBarMouse(h, message, wParam, lParam);
        case WM_MOUSEWHEEL:
            return WheelAsArrows(h, wParam);
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_TIMER:
            return HandleWindowBarMouse(h, message, wParam, lParam);
        default:
            return 0;
    }
}
