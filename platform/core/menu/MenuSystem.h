// SPDX-License-Identifier: MIT
// What the window system keeps of menus: the menu objects, the loaded
// accelerator tables, the state of the menu being tracked, and whether a
// press of Alt alone is under way.
#pragma once
#include "core/menu/AcceleratorTables.h"
#include "core/menu/MenuTable.h"
#include "win/types.h"

namespace win {

enum { kNoTitle = -1, kSystemTitle = -2 };

// Menu mode: a window's bar (or its system menu) is selected and perhaps
// one popup is open.
struct MenuMode {
    bool active = false;
    HWND owner = 0;
    int title = kNoTitle;  // the selected title: its position in the bar, or kSystemTitle
    HMENU popupMenu = 0;   // the open popup (0: none)
    HWND popupWindow = 0;
    int item = -1;            // the highlighted item of the open popup
    bool buttonDown = false;  // the left button is held
    bool altArmed = false;    // Alt went down inside menu mode: its release leaves it
    bool done = false;
    WORD chosenMessage = 0;  // WM_COMMAND or WM_SYSCOMMAND once an item is chosen
    WORD chosenId = 0;
};

struct MenuSystem {
    MenuTable menus;
    AcceleratorTables accelerators;
    MenuMode mode;
    // Alt went down and no other key since: its release selects the bar.
    bool altArmed = false;

    void clear() {
        menus.clear();
        accelerators.clear();
        mode = MenuMode();
        altArmed = false;
    }
};

}  // namespace win
