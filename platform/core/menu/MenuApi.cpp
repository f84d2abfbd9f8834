// SPDX-License-Identifier: MIT
// Menus: LoadMenu, GetMenu, GetSystemMenu, GetSubMenu, EnableMenuItem,
// CheckMenuItem and GetMenuState.
#include "core/System.h"
#include "core/menu/MenuBar.h"
#include "core/resources/ResourceScript.h"
#include "win/win.h"

using namespace win;

namespace {

// Shows a changed item: the bar when it is one of its titles, the open
// popup when it is one of its items.
void ShowChange(HMENU menu) {
    System &sys = Sys();
    for (HWND h : sys.windows.topLevels())
        if (sys.windows.get(h).menu == menu) InvalidateMenuBar(h);
    const MenuMode &mode = sys.menus.mode;
    if (mode.active && mode.popupMenu == menu && mode.popupWindow)
        InvalidateRect(mode.popupWindow, nullptr, FALSE);
}

MenuItem *Locate(HMENU menu, WORD item, WORD flags, MenuItemPlace *place) {
    MenuTable &table = Sys().menus.menus;
    if (!table.locate(menu, item, (flags & MF_BYPOSITION) != 0, place)) return nullptr;
    return table.item(*place);
}

}  // namespace

HMENU LoadMenu(HANDLE, LPCSTR name) {
    const MenuTemplate *t = FindMenuTemplate(ResourceNameOf(name));
    return t ? Sys().menus.menus.build(*t) : 0;
}

HMENU GetMenu(HWND h) {
    Window *w = Sys().windows.find(h);
    return w && !w->isChild() ? w->menu : 0;
}

HMENU GetSystemMenu(HWND h, BOOL revert) {
    Window *w = Sys().windows.find(h);
    if (!w || w->isChild()) return 0;
    MenuTable &table = Sys().menus.menus;
    if (revert) {
        // Back to the system's own menu, made afresh when next asked for.
        if (w->systemMenu) table.destroy(w->systemMenu);
        w->systemMenu = 0;
        return 0;
    }
    if (!w->systemMenu) w->systemMenu = table.buildSystemMenu();
    return w->systemMenu;
}

HMENU GetSubMenu(HMENU menu, SHORT position) {
    Menu *m = Sys().menus.menus.find(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return 0;
    return m->items[position].popup;
}

namespace {

// Sets the state bits of `mask` to those of `flags`; the previous bits, or
// -1 when there is no such item. A visible change is shown at once.
BOOL ReplaceItemState(HMENU menu, WORD item, WORD flags, WORD mask) {
    MenuItemPlace place;
    MenuItem *it = Locate(menu, item, flags, &place);
    if (!it) return -1;
    WORD previous = it->state & mask;
    it->state = static_cast<WORD>((it->state & ~mask) | (flags & mask));
    if (previous != (it->state & mask)) ShowChange(place.menu);
    return static_cast<BOOL>(previous);
}

}  // namespace

BOOL EnableMenuItem(HMENU menu, WORD item, WORD flags) {
    return ReplaceItemState(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

BOOL CheckMenuItem(HMENU menu, WORD item, WORD flags) {
    return ReplaceItemState(menu, item, flags, MF_CHECKED);
}

WORD GetMenuState(HMENU menu, WORD item, WORD flags) {
    MenuItemPlace place;
    MenuItem *it = Locate(menu, item, flags, &place);
    if (!it) return 0xFFFF;
    WORD state = it->state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
    // A popup: its flag, and the number of its items in the high byte.
    if (Menu *popup = Sys().menus.menus.find(it->popup))
        state = static_cast<WORD>(state | MF_POPUP | (popup->items.size() & 0xFF) << 8);
    return state;
}
