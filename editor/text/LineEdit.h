// SPDX-License-Identifier: MIT
// The edit operations: the only code that changes the document's lines.
// Each one records in the history (text/History.h) what it needs to be
// taken back, and must run inside an edit step (BeginEditStep and
// EndEditStep); an edit outside any step cuts the history, as it could not
// be taken back.
//
// Sections: finding a line; changing a line's text; adding and removing
// lines. Runs of new lines are built apart in text/LineRun.h.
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
// `count` lines of a run linked in (a paste, a Block Load: see
// text/LineRun.h) now stand at `index` on.
void LinesInserted(SHORT index, SHORT count);
