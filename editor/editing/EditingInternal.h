// SPDX-License-Identifier: MIT
// Shared by the editing sources: the lines around the caret, where the
// caret's row and cells lie on the screen, and the moves of the text area.
#pragma once
#include "win/win.h"

// --- the lines around the caret (EditingSupport.cpp) --------------------

// The caret stands on a line (not on the row after the last line, where a
// document without lines, or a cut of the last lines, leaves it).
BOOL CaretOnLine(void);
// The line after or before `node`; 0 when there is none.
HANDLE LineAfter(HANDLE node);
HANDLE LineBefore(HANDLE node);
// Longer than the 255 characters of the editing form. Such a line (a file
// or the clipboard can bring one) is shown and moved through but never
// edited: every edit that would change its text is refused.
BOOL IsLongLine(HANDLE node);
// The column after the line's last character, limited to 255, the last
// column the caret may stand on.
SHORT LineEndColumn(HANDLE node);
// Puts the caret just after the current line's last character and, when
// that lies beyond the view, shifts the view so that it stands in the last
// whole cell (repainting the text area).
void CaretToLineEnd(void);
// Gives the caret a line when it stands on none: a new empty line after
// the last one (the document is then modified). FALSE, with nothing
// changed, when memory is short.
BOOL GiveCaretALine(void);
// Moves the caret one line down, the line it leaves made compact and the
// next one expanded; a next line that cannot take the editing form (too
// long, or memory short) is entered as it is. Nothing on the last line.
void StepCaretLineDown(void);

// --- the tab marks (TabStops.cpp) -------------------------------------

// Marks the columns 4, 9, ..., 254 in tabStops and clears the others.
void MarkTabStops(void);

// --- the screen (EditingSupport.cpp) ------------------------------------

// Pixel x of the left edge of a column's cell in the current view.
SHORT CellLeft(SHORT column);
// The rightmost column the caret may stand on in the view: the last whole
// cell (a caret one cell further would be drawn past the window's edge).
SHORT LastCaretColumnInView(void);
// The caret beyond the last whole cell: the contents move left until it
// stands there.
void FollowCaretRight(void);
// The lines, or columns, a notch of the wheel moves the view.
enum { kWheelStep = 3 };
// A column limited to what the caret may stand on, 0 to 255.
SHORT CaretColumnLimit(int column);
