// SPDX-License-Identifier: MIT
// The windows that show open popups: top-level popups of a built-in class,
// each with its own surface, drawn from the state of menu mode.
#include "core/System.h"
#include "core/menu/MenuTracker.h"
#include "win/win.h"

namespace win {

extern const char kMenuPopupClass[] = "#menupopup";

namespace {

void Paint(HWND h) {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    System &sys = Sys();
    Window &w = sys.windows.get(h);
    const MenuMode &m = sys.menus.mode;
    const Menu *menu = sys.menus.menus.find(m.popupMenu);
    if (menu && m.popupWindow == h) {
        Canvas canvas(sys.screen.surface(w), w.surface->bounds(), 0, 0);
        DrawMenuPopup(canvas, LayoutPopup(*menu), *menu, m.item);
        sys.screen.markSurfaceDirty(h, w.surface->bounds());
    }
    EndPaint(h, &ps);
}

LONG MenuPopupProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(h);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the popup covers its whole area
        default:
            return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void EnsureMenuPopupClass() {
    WindowManager &wm = Sys().windows;
    if (wm.findClass(kMenuPopupClass)) return;
    wm.registerBuiltIn(kMenuPopupClass, MenuPopupProc, 0, kArrowCursor);
}

}  // namespace win
