// SPDX-License-Identifier: MIT
// The Install menu's two dialogs: the starting mode, tab expansion and
// indentation stored in the profile (Edit Settings), and the text and
// background colours chosen with six scroll bars and a live sample, stored
// in the profile and applied at once (Colors).
#pragma once
#include "win/win.h"

// The profile section of the settings and its keys, written by the two
// dialogs and read at start-up, New and Open (ReadProfileSettings), with
// the values of the mode and the indentation that the reading tells apart.
#define SETTINGS_SECTION "TamsaEdit"
#define KEY_MODE "defmode"
#define KEY_EXPANSION "defexpansion"
#define KEY_INDENT "defindent"
#define KEY_TEXT_COLOR "deftext"
#define KEY_BACK_COLOR "defback"
#define MODE_INSERT "insert"
#define INDENT_OFF "off"

// Edit Settings: runs "Setup", owned by the main window. OK writes the
// profile only; the running editor keeps its mode and indentation.
void SetupCommand(void);
BOOL SETUPDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);

// Colors: runs "Color", then sets the editor's colours on the window (the
// new ones after OK, the unchanged ones after Cancel) and repaints its text
// area.
void ColorCommand(HWND window, HANDLE instance);
BOOL COLORDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);
