// SPDX-License-Identifier: MIT
// The notice of what an edit changed: which lines, and for a change within
// one line which of its columns. The edit operations (text/LineEdit.h) and
// Undo and Redo's replay fill it; when the edit step ends it is handed to
// the one handler set at start-up, the view's, which shows it on the
// screen: the rows that changed, the scroll bars when lines came or went,
// the caret and the position display.
//
// text/ lies below the view and cannot call it: the view sets the handler
// instead. A pointer rather than a record the message loop looks at after
// each message, so that the screen is right as soon as the step ends, even
// when the command goes on into a modal loop (a message box over the
// changed document).
#pragma once
#include "win/win.h"

struct TextChange {
    SHORT firstLine;  // -1: no line changed (the caret may still have moved)
    SHORT lastLine;   // as the document now stands
    BOOL linesMoved;  // lines came or went: every line from firstLine on stands on another row
    BOOL cells;       // only columns firstColumn .. endColumn-1 of the one line changed
    SHORT firstColumn;
    SHORT endColumn;
};

// The caret's new place is the document's own (currentIndex, caretColumn):
// the handler runs once the edit has put it there.
typedef void (*TextChangeHandler)(const TextChange *change);
void SetTextChangeHandler(TextChangeHandler handler);

// Hands what changed since the last notice to the handler and starts a new
// notice. The outermost EndEditStep does it; so do Undo and Redo once the
// caret is back, and a command that shows the change before its step ends
// (a message box over it).
void SendTextChange(void);
// Forgets what changed (a new document is shown whole).
void DropTextChange(void);
// The caller of EditLineText (text/LineEdit.h) changed only the columns
// `firstColumn` .. endColumn-1 of line `line`: only those cells are shown
// again. Without it the line's whole row is.
void NoteCellsChanged(SHORT line, SHORT firstColumn, SHORT endColumn);

// --- what the edit operations note (editor/text/ only) ------------------

// Line `line` was taken for editing: its whole row, unless the caller
// names the cells it changed before anything else changes.
void NoteLineOpened(SHORT line);
// Lines `first` .. `last` changed their text, none came or went.
void NoteLinesChanged(SHORT first, SHORT last);
// Lines were inserted or removed at `line`.
void NoteLinesMoved(SHORT line);
