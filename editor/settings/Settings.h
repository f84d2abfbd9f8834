// SPDX-License-Identifier: MIT
// The Install menu's two dialogs: the starting mode, tab expansion and
// indentation stored in the profile (Edit Settings), and the text and
// background colours chosen with six scroll bars and a live sample, stored
// in the profile and applied at once (Colors).
#pragma once
#include "win/win.h"

// Edit Settings: runs "Setup", owned by the main window. OK writes the
// profile only; the running editor keeps its mode and indentation.
void SetupCommand(void);
BOOL SETUPDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);

// Colors: runs "Color", then sets the editor's colours on the window (the
// new ones after OK, the unchanged ones after Cancel) and repaints its text
// area.
void ColorCommand(HWND window, HANDLE instance);
BOOL COLORDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);
