// SPDX-License-Identifier: MIT
// The commands of the menu and the accelerators: the dispatcher, the
// menu's states and the About box. The numbers (CMD_NEW ...) are in
// resources/CommandIds.h, which the menu script reads too.
#pragma once
#include "resources/CommandIds.h"
#include "win/win.h"

// Carries out a command; 1 for the numbers of the menu, 0 for any other.
WORD DoCommand(HWND window, WORD command);
// Enables, grays and checks the items of a popup that is about to open.
void InitMenuPopup(HMENU menu, WORD position, WORD systemMenu);
// Runs the About box, owned by the main window.
void ShowAboutBox(HANDLE instance, HWND owner);
BOOL ABOUTDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);
