// SPDX-License-Identifier: MIT
// The editing subsystem: the key table and its dispatch, the tab stops,
// the caret keys and the two scroll bars, typing and the keys that delete,
// join and split lines.
//
// Every key handler takes one 16-bit argument, which the dispatcher passes
// as 0 and which no handler reads; its result is not used. The caret may
// stand beyond the end of its line, at any column from 0 to 255.
#pragma once
#include "win/win.h"

typedef void (*KeyHandler)(WORD unused);

enum {
    kKeyRows = 4,      // normal, Shift, Ctrl, Alt
    kKeyCodes = 255,   // virtual-key codes 0 to 254
    kTabColumns = 255  // columns 0 to 254
};

// --- key dispatch and tab stops (KeyDispatch.cpp, TabStops.cpp) ---------

// The handler of each key in each modifier state; null: none. Alt outranks
// Ctrl and Ctrl outranks Shift. Filled once by InitKeyTable.
extern KeyHandler keyTable[kKeyRows][kKeyCodes];
// Nonzero for the columns a Tab stops after: 4, 9, 14, ..., 254.
extern SHORT tabStops[kTabColumns];

// Clears the key table, marks the tab stops and installs the bindings.
void InitKeyTable(void);
// Runs the key's handler for the modifiers held: 1 when one ran, 0 when the
// key has none (the caller then leaves it to default processing).
SHORT DispatchKey(WORD code);
// Tab: to the column after the next tab mark, typing spaces in insert mode.
void TabToStop(WORD unused);

// --- caret movement (CaretMovement.cpp) ---------------------------------

void CaretUp(WORD unused);
void CaretDown(WORD unused);
// One column left, or from column 0 to the end of the previous line.
void CaretLeft(WORD unused);
// One column right, at most to column 255.
void CaretRight(WORD unused);
// Shift+Up and Shift+Down: the block grows or shrinks by the caret's line,
// then the caret moves one line.
void MarkUp(WORD unused);
void MarkDown(WORD unused);

// --- keys that act through the scroll bars (ScrollKeys.cpp) -------------

void GoLineStart(WORD unused);      // Home
void GoLineEnd(WORD unused);        // End
void GoDocumentStart(WORD unused);  // Ctrl+Home
void GoDocumentEnd(WORD unused);    // Ctrl+End
void PageUp(WORD unused);
void PageDown(WORD unused);

// --- the scroll bars (VerticalScroll.cpp, HorizontalScroll.cpp) ---------

// WM_VSCROLL of the main window's own bar; `position` counts pages.
void ScrollVertically(HWND window, WORD code, WORD position, WORD unused);
// WM_HSCROLL of the scroll-bar control `control`; `position` counts pages.
void ScrollHorizontally(HWND control, WORD code, WORD position, WORD unused);

// The wheel moves the view, the caret with it on its row or in its cell
// of the screen: `notches` > 0 up the document (three lines each) or, for
// the sideways one, to the right (three columns each). The view stops at
// the document's first line and where its last fills the bottom row, and
// at the first and the last column; what it cannot move stays.
void WheelVertically(SHORT notches);
void WheelSideways(SHORT notches);

// --- typing (Typing.cpp) ------------------------------------------------

// Types a character at the caret (WM_CHAR): 1 when handled, 0 when refused
// with a beep (the caller then leaves it to default processing).
SHORT TypeChar(WORD ch);

// --- deleting and joining (LineJoin.cpp) --------------------------------

// Removes the character at the caret, or joins the next line at the caret.
void DeleteChar(WORD unused);
// Caret left, then delete (insert mode) or blank (overwrite mode).
void Backspace(WORD unused);

// --- splitting and indentation (LineSplit.cpp) --------------------------

// Enter: splits the line (insert mode) or goes to the next one (overwrite).
void CarriageReturn(WORD unused);
// Switches the automatic indentation of Enter on or off.
void ToggleAutoIndent(WORD unused);

// --- Undo and Redo (UndoRedo.cpp) ---------------------------------------

// Takes back the last step of the history (Undo) or puts back the last one
// taken back (Redo), with the caret and the block as they stood; a beep
// when there is none, "Out of Memory" when memory is short.
void UndoCommand(void);
void RedoCommand(void);
