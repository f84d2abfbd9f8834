// SPDX-License-Identifier: MIT
// The commands of the menu and the accelerators: their table, the
// dispatcher, the menu's states and the About box. The numbers (CMD_NEW
// ...) are in resources/CommandIds.h, which the menu script reads too.
#pragma once
#include "resources/CommandIds.h"
#include "win/win.h"

// One command: its number and the name the resource scripts give it, what
// it does, and the state of its menu item, brought up to date each time
// the item's popup opens (also before its accelerator is translated: the
// key of a grayed item goes on as an ordinary key press).
struct CommandEntry {
    WORD id;
    const char *name;
    void (*run)(HWND window);
    BOOL (*enabled)(void);  // grayed when FALSE; null: the item is left as it is
    BOOL (*checked)(void);  // checked when TRUE; null: the item is left as it is
    // Refused while no block is marked, whoever sends it: it would read
    // the ends of a block that is gone.
    BOOL needsBlock;
};

// Every command, once.
extern const CommandEntry kCommands[];
extern const SHORT kCommandCount;

// The command of a number, or null.
const CommandEntry *CommandOf(WORD id);
// Carries out a command; 1 for the numbers of the table, 0 for any other.
WORD DoCommand(HWND window, WORD command);
// Enables, grays and checks the items of a popup that is about to open.
void InitMenuPopup(HMENU menu, WORD position, WORD systemMenu);
// Runs the About box, owned by the main window.
void ShowAboutBox(HANDLE instance, HWND owner);
BOOL ABOUTDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);
