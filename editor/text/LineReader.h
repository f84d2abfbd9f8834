// SPDX-License-Identifier: MIT
// A reader of the document's lines for code that only looks (painting,
// printing, writing a file): it walks a cursor of its own and never moves
// the editing cursor (currentLine, currentIndex).
#pragma once
#include "win/win.h"

// The list must not change while a reader is open on it.
struct LineReader {
    HANDLE node;       // the line read; 0 once past the last
    SHORT index;       // its number
    const char *text;  // its text, locked while the reader stands on it
    HANDLE next;       // the node after it (tailNode after the last line)
    HGLOBAL held;      // the text block locked for `text`
};

// Opens the reader on line `index` (0 <= index < lineCount), walked from
// the editing cursor. A walk that cannot arrive means the cursor and the
// list disagree: it stops the program with the broken list's report.
void OpenLineReader(LineReader *reader, SHORT index);
// Opens the reader on the line after `upper` (a line or headNode), for a
// walk bounded by nodes rather than numbers: its index counts from 0 there.
// FALSE, nothing held, when upper is the last line or tailNode.
BOOL OpenLineReaderAfter(LineReader *reader, HANDLE upper);
// Moves to the next line: TRUE, or FALSE past the last (nothing is then held).
BOOL ReadNextLine(LineReader *reader);
// Gives back the line the reader holds, if any.
void CloseLineReader(LineReader *reader);
