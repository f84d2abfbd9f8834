// SPDX-License-Identifier: MIT
// The view: what the screen shows of the document and where. It lies
// below every subsystem, which calls it to move the view and the caret;
// the edit steps' notices reach it by themselves (ShowTextChange).
//
// Sections: painting; the caret and the view; showing changes; reports.
#pragma once
#include "win/win.h"

// --- painting (Paint.cpp, PositionDisplay.cpp) --------------------------

void PaintMainWindow(HWND hwnd);
// Draws the rows and columns of the document that the rectangle touches.
void PaintText(HDC dc, SHORT left, SHORT top, SHORT right, SHORT bottom);
// Sets textColor and backColor on the window's device context and makes
// backBrush anew in backColor.
void ApplyEditorColors(HWND hwnd);
LONG POSWNDPROC(HWND hwnd, WORD message, WPARAM wParam, LPARAM lParam);
// The cells of the position display's text: "L: 32766 C: 256".
enum { kPositionCells = 15 };

// --- the caret and the view (View.cpp) ----------------------------------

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
// Moves the contents of the text area by whole cells: columns > 0 to the
// right, rows > 0 down; what is uncovered is invalidated.
void ScrollTextArea(SHORT columns, SHORT rows);

// --- showing changes (View.cpp) -----------------------------------------

// Shows what an edit step changed (text/TextChange.h): the rows or cells
// of the lines, the scroll bars when lines came or went, the caret and the
// position display. The handler of every notice, set at start-up.
struct TextChange;
void ShowTextChange(const TextChange *change);
// Invalidates the caret's row, without erasing (its marking changed).
void InvalidateCurrentLine(void);
// Invalidates the whole text area, with erasing: the view moved far, or
// the colours or the marking changed.
void RepaintTextArea(void);
// A document read or started afresh, shown whole: the scroll bars, the
// text area and the position display.
void ShowWholeDocument(void);
// Invalidates the whole position display, without erasing.
void RefreshPositionDisplay(void);

// --- reports (OutOfMemory.cpp) ------------------------------------------

// Tells the user that memory ran out in an operation: "Out of Memory",
// captioned "Tamsa Edit - <operation>()", owned by the main window.
void ReportOutOfMemory(LPCSTR operation);
