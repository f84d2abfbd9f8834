// SPDX-License-Identifier: MIT
// Accelerator tables: LoadAccelerators and TranslateAccelerator.
//
// A key whose command is an item of the window's menu brings the popup
// that holds the item up to date first (WM_INITMENUPOPUP, as if it were
// opening); a grayed or disabled item then makes no command, and the key
// press goes on as an ordinary one through TranslateMessage and
// DispatchMessage.
#include "core/System.h"
#include "core/resources/ResourceScript.h"
#include "win/win.h"

using namespace win;

namespace {

bool Held(SHORT vk) {
    return GetKeyState(vk) < 0;
}

const AcceleratorEntry *Match(const AcceleratorTemplate &table, WORD key) {
    bool shift = Held(VK_SHIFT), control = Held(VK_CONTROL), alt = Held(VK_MENU);
    for (const AcceleratorEntry &e : table.entries)
        if (e.key == key && e.shift == shift && e.control == control && e.alt == alt) return &e;
    return nullptr;
}

// False when the command is an item of the window's menu that cannot be
// chosen once its popup has been brought up to date.
bool CommandAllowed(HWND window, WORD command) {
    MenuTable &table = Sys().menus.menus;
    HMENU bar = GetMenu(window);
    MenuItemPlace place;
    if (!table.locate(bar, command, false, &place)) return true;
    if (place.popup) {
        SendMessage(window, WM_INITMENUPOPUP, place.popup, MAKELONG(place.popupPosition, 0));
        // The handler may have changed the menu: look again.
        if (!IsWindow(window) || !table.locate(GetMenu(window), command, false, &place))
            return true;
    }
    const MenuItem *item = table.item(place);
    return !item || item->choosable();
}

}  // namespace

HANDLE LoadAccelerators(HANDLE, LPCSTR name) {
    const AcceleratorTemplate *t = FindAcceleratorTemplate(ResourceNameOf(name));
    return t ? Sys().menus.accelerators.load(*t) : 0;
}

SHORT TranslateAccelerator(HWND window, HANDLE table, const MSG *msg) {
    System &sys = Sys();
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return 0;
    // While a menu is open its keys belong to it.
    if (sys.menus.mode.active) return 0;
    const AcceleratorTemplate *t = sys.menus.accelerators.find(table);
    if (!t || !IsWindow(window) || !IsWindowEnabled(window)) return 0;
    const AcceleratorEntry *e = Match(*t, msg->wParam);
    if (!e) return 0;
    WORD command = e->command;  // the table stays, but read it before sending anything
    if (!CommandAllowed(window, command)) return 0;
    sys.menus.altArmed = false;  // an Alt used for an accelerator does not select the bar
    SendMessage(window, WM_COMMAND, command, MAKELONG(0, 1));
    return 1;
}
