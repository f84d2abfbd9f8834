// SPDX-License-Identifier: MIT
// The application frame: start-up, the main window procedure, painting of
// the text and the position display, and the view operations that every
// other subsystem uses to show what it changed.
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

// Tells the user that memory ran out in an operation: "Out of Memory",
// captioned "Tamsa Edit - <operation>()", owned by the main window.
void ReportOutOfMemory(LPCSTR operation);

// --- profile settings (ProfileSettings.cpp) -----------------------------
// Reads the mode, indentation, colours and bell from the profile and applies them.
void ReadProfileSettings(HWND hwnd);
// Sets textColor and backColor on the window's device context and makes
// backBrush anew in backColor.
void ApplyEditorColors(HWND hwnd);
// A profile colour: blanks, an optional sign, then decimal digits.
LONG ParseProfileNumber(const char *text);

// --- painting (Paint.cpp, PositionDisplay.cpp) --------------------------
void PaintMainWindow(HWND hwnd);
// Draws the rows and columns of the document that the rectangle touches.
void PaintText(HDC dc, SHORT left, SHORT top, SHORT right, SHORT bottom);
LONG POSWNDPROC(HWND hwnd, WORD message, WPARAM wParam, LPARAM lParam);
// The cells of the position display's text: "L: 32766 C: 256".
enum { kPositionCells = 15 };

// --- the view (View.cpp) ------------------------------------------------
// Puts the caret on the screen at caretColumn of the current line, and the
// horizontal thumb on the page of columns that holds it.
void PlaceCaret(void);
// The caret's width: a quarter cell in insert mode, a full cell otherwise.
SHORT CaretWidth(SHORT insert);
// Switches between insert and overwrite mode and reshapes the caret.
void ToggleInsertMode(WORD unused);
// Sets both scroll bars' ranges and positions, counted in pages.
void UpdateScrollBars(void);
// Scrolls so that the caret's line and column are in the middle of the view.
void CenterCaretLine(void);
// Moves the view as little as shows the caret's line and column, and pulls
// it back up when rows below the last line are empty while lines above
// its top are hidden; sets the scroll bars and the caret.
void BringCaretIntoView(void);
// Shows what an edit step changed (text/TextChange.h): the rows or cells
// of the lines, the scroll bars when lines came or went, the caret and the
// position display. The handler of every notice, set at start-up.
struct TextChange;
void ShowTextChange(const TextChange *change);
// Invalidates the caret's row, without erasing.
void InvalidateCurrentLine(void);
// Moves the contents of the text area by whole cells: columns > 0 to the
// right, rows > 0 down; what is uncovered is invalidated.
void ScrollTextArea(SHORT columns, SHORT rows);
// Invalidates the whole text area, with erasing: the view moved far, or
// the colours or the marking changed.
void RepaintTextArea(void);
// A document read or started afresh, shown whole: the scroll bars, the
// text area and the position display.
void ShowWholeDocument(void);
// Invalidates the whole position display, without erasing.
void RefreshPositionDisplay(void);
