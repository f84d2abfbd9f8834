// SPDX-License-Identifier: MIT
// The commands of the menu and the accelerators: their numbers, the
// dispatcher, the menu's states and the About box.
#pragma once
#include "win/win.h"

enum Command : WORD {
    CMD_NEW = 1,
    CMD_OPEN = 2,
    CMD_SAVE = 3,
    CMD_SAVE_AS = 4,
    CMD_BLOCK_LOAD = 5,
    CMD_BLOCK_SAVE = 6,
    CMD_PRINT = 7,
    CMD_EXIT = 8,
    CMD_ABOUT = 9,
    CMD_UNDO = 20,
    CMD_CUT = 21,
    CMD_COPY = 22,
    CMD_PASTE = 23,
    CMD_MOVE = 24,
    CMD_DUPLICATE = 25,
    CMD_DESELECT = 26,
    CMD_SELECT_ALL = 27,  // Ctrl+A; no menu item
    CMD_REDO = 28,
    CMD_FIND = 40,
    CMD_NEXT = 41,
    CMD_CHANGE = 42,
    CMD_GOTO_LINE = 60,
    CMD_OVERWRITE = 63,
    CMD_AUTO_INDENT = 64,
    CMD_EDIT_SETTINGS = 70,
    CMD_COLORS = 71,
};

// Carries out a command; 1 for the numbers of the menu, 0 for any other.
WORD DoCommand(HWND window, WORD command);
// Enables, grays and checks the items of a popup that is about to open.
void InitMenuPopup(HMENU menu, WORD position, WORD systemMenu);
// Runs the About box, owned by the main window.
void ShowAboutBox(HANDLE instance, HWND owner);
BOOL ABOUTDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);
