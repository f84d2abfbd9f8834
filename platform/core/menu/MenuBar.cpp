// SPDX-License-Identifier: MIT
#include "core/menu/MenuBar.h"

#include "core/System.h"
#include "core/menu/MenuLook.h"
#include "win/win.h"

namespace win {

// Measures, paints and locates a top-level window's menu bar, and frees the window's menus when it
// goes. Painting and hit-testing both take their title rectangles from LayoutMenuBar, so what is
// drawn and what the mouse finds agree.
int MenuBarHeight(HMENU menu) {
    return Sys().menus.menus.find(menu) ? MenuBarPixelHeight() : 0;
}

void PaintMenuBar(Canvas &canvas, const Window &window, const PixelRect &bar) {
    System &sys = Sys();
    const Menu *menu = sys.menus.menus.find(window.menu);
    if (!menu) return;
    const MenuMode &mode = sys.menus.mode;
    // Menu mode belongs to one owner window, so the bars of other windows show no selected title.
    int selected = mode.active && mode.owner == window.handle ? mode.title : kNoTitle;
    DrawMenuBar(canvas, bar, *menu, LayoutMenuBar(*menu, bar), selected);
}

PixelRect MenuBarOnScreen(const Window &window) {
    if (window.isChild()) return {};
    PixelRect bar = Sys().windows.layout(window).menuBar;
    // The layout is relative to the window, so its top left corner is added.
    return bar.empty() ? PixelRect{} : bar.offset(window.rect.left, window.rect.top);
}

std::vector<PixelRect> MenuTitlesOnScreen(const Window &window) {
    const Menu *menu = Sys().menus.menus.find(window.menu);
    PixelRect bar = MenuBarOnScreen(window);
    if (!menu || bar.empty()) return {};
    return LayoutMenuBar(*menu, bar);
}

void InvalidateMenuBar(HWND h) {
    Window *w = Sys().windows.find(h);
    if (!w) return;
    // Nothing is drawn here: the window is marked and the screen told that it has work.
    w->nonClientDirty = true;
    Sys().screen.markDirty();
}

void DestroyWindowMenus(Window &window) {
    MenuTable &table = Sys().menus.menus;
    // As in GetMenu, a child's menu field is not taken for a menu handle.
    if (!window.isChild() && window.menu) table.destroy(window.menu);
    if (window.systemMenu) table.destroy(window.systemMenu);
    window.menu = 0;
    window.systemMenu = 0;
}

}  // namespace win
