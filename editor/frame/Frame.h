// SPDX-License-Identifier: MIT
// The application frame: start-up, the main window procedure and the
// profile settings. The view it shows the document in is view/View.h.
#pragma once
#include "win/win.h"

// --- start-up and the main window (MainWindow.cpp, Startup.cpp) ---------
LONG WNDPROC(HWND hwnd, WORD message, WPARAM wParam, LPARAM lParam);
// Builds the empty document and the editor-wide state; FALSE when memory
// is short (the window is then not created).
BOOL InitEditor(HWND hwnd);
// Starts a fresh empty document under the current fileName.
void ResetDocument(HWND hwnd);
// The window class of the position display, registered by WinMain.
#define POSITION_CLASS "EditPos"

// --- profile settings (ProfileSettings.cpp) -----------------------------
// Reads the mode, indentation, colours and bell from the profile and applies them.
void ReadProfileSettings(HWND hwnd);
// A profile colour: blanks, an optional sign, then decimal digits.
LONG ParseProfileNumber(const char *text);
