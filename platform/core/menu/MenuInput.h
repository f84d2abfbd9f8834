// SPDX-License-Identifier: MIT
// How keys and the mouse reach menus: DefWindowProc's handling of the
// menu keys and of a press on the bar, which start menu mode, and the
// reading of input inside it.
#pragma once
#include "core/menu/MenuTracker.h"
#include "win/types.h"

namespace win {

// WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR and WM_NCLBUTTONDOWN with HTMENU.
// Alt pressed and released alone selects the bar; Alt+letter opens the
// popup of that mnemonic; Alt+Space opens the system menu; Alt+F4 sends
// SC_CLOSE unless the system menu's Close is grayed; a press on a title
// opens its popup. A child passes these messages to its parent.
LONG DefMenuMessage(HWND window, WORD message, WPARAM wParam, LPARAM lParam);

// Inside menu mode: steers the menu by a key or mouse message (true), or
// leaves the message to be dispatched (false).
bool HandleMenuInput(MenuTracker &tracker, MSG &msg);

}  // namespace win
