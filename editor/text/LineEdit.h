// SPDX-License-Identifier: MIT
// The edit operations: the only code that changes the document's lines.
// Each one records in the history (text/History.h) what it needs to be
// taken back, and must run inside an edit step (BeginEditStep and
// EndEditStep); an edit outside any step cuts the history, as it could not
// be taken back.
//
// Sections: finding a line; changing a line's text; adding and removing
// lines; runs of new lines.
#pragma once
#include "win/win.h"

// --- finding a line -----------------------------------------------------

// The line number of a document line, counted from the editing cursor out,
// so a line near the caret is found at once; -1 for a node not in the list.
SHORT LineIndexOf(HANDLE node);

// --- changing a line's text ---------------------------------------------

// The editing form of line `index` (node `node`), its old text recorded:
// what the caller writes into it until the next step is taken back with
// it. NULL, with nothing recorded, when the line cannot take the form.
char *EditLineText(HANDLE node, SHORT index);
// The characters of line `index` from `at` on moved into `to`, a new line
// made by InsertEmptyLine in this step (see MoveTextTail).
BOOL BreakLineText(HANDLE from, SHORT index, SHORT at, HANDLE to);

// --- adding and removing lines ------------------------------------------

// A new empty expanded line before `anchor`, which stands at line `index`
// (tailNode: index is lineCount); lineCount counts it. 0 when memory is
// short, the list unchanged.
HANDLE InsertEmptyLine(HANDLE anchor, SHORT index);
// Removes line `index` (node `node`) as DeleteLine does and returns the
// node after it.
HANDLE RemoveLine(HANDLE node, SHORT index);
// Removes the lines `first` (at line `index`) through `last` as
// DeleteLineRange does; returns how many.
SHORT RemoveLines(HANDLE first, HANDLE last, SHORT index);
// `count` lines a builder linked in (a paste, a Block Load) now stand at
// `index` on.
void LinesInserted(SHORT index, SHORT count);

// --- runs of new lines --------------------------------------------------

// Compact lines built apart from the list and linked in at once.
struct LineRun {
    HANDLE first;
    HANDLE last;
    SHORT count;
};
// Appends a compact line of these characters to the run; FALSE, nothing
// of the line left allocated, when memory is short.
BOOL AppendRunLine(LineRun *run, const char *chars, DWORD length, WORD marked);
// Links the run before `anchor` (a line or tailNode); lineCount counts it.
// Records nothing: the caller says where it went (LinesInserted).
void LinkLineRun(LineRun *run, HANDLE anchor);
// Frees the lines of a run never linked.
void FreeLineRun(LineRun *run);
