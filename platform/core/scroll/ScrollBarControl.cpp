// SPDX-License-Identifier: MIT
#include "core/scroll/ScrollBarControl.h"

#include "core/System.h"
#include "core/draw/Chrome.h"
#include "core/paint/ClientPainting.h"
#include "core/scroll/ScrollTracking.h"
#include "win/win.h"

namespace win {
namespace {

// Implements the built-in scroll-bar window class. WM_CREATE attaches a ScrollBarState to the
// window, and painting, mouse handling and outside callers reach it through ControlBar. The window
// procedure passes presses, moves, releases and timer ticks to HandleControlBarMouse, and leaves
// messages it does not know to DefWindowProc.
struct ScrollBarData : ControlData {
    ScrollBarState bar;
};

void Paint(HWND h) {
    ScrollBarState *bar = ControlBar(h);
    bool enabled = Sys().windows.isEnabledChain(h);
    PaintClientArea(h, [&](Canvas &canvas, const PixelRect &client) {
        DrawScrollBar(canvas, client, *bar, enabled);
    });
}

LONG ScrollBarProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            Window &w = Sys().windows.get(h);
            auto data = std::make_unique<ScrollBarData>();
            data->bar.vertical = (w.style & SBS_VERT) != 0;
            w.control = std::move(data);
            return 0;
        }
        case WM_PAINT:
            Paint(h);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the bar covers its whole area
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_TIMER:
            return HandleControlBarMouse(h, message, wParam, lParam);
        case WM_ENABLE:
            // Paint hands the enabled state to DrawScrollBar, so a change of it needs a new paint.
            InvalidateRect(h, nullptr, FALSE);
            return 0;
        default:
            return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterScrollBarClass(WindowManager &wm) {
    wm.registerBuiltIn("scrollbar", ScrollBarProc, CS_HREDRAW | CS_VREDRAW, kArrowCursor);
}

ScrollBarState *ControlBar(HWND h) {
    Window *w = Sys().windows.find(h);
    if (!w || !w->windowClass || w->windowClass->name != "scrollbar") return nullptr;
    // control is null until WM_CREATE has stored the data; the cast of a null pointer yields null,
    // so callers get nullptr and must check for it.
    auto *data = dynamic_cast<ScrollBarData *>(w->control.get());
    return data ? &data->bar : nullptr;
}

}  // namespace win
