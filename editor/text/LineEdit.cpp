// SPDX-License-Identifier: MIT
// The edit operations over the line list, each recording its change.
//
// Sections: finding a line; changing a line's text; adding and removing
// lines.
//
// A change is recorded before it is made (the old text must still be
// there), except an insertion, which has no old text and is recorded once
// it is in. A record the history cannot keep cuts the history; the edit
// goes on.
#include "text/LineEdit.h"

#include "EditorState.h"
#include "text/History.h"
#include "text/LineList.h"
#include "text/LineListInternal.h"
#include "text/TextChange.h"

// --- finding a line -----------------------------------------------------

// Two walks from the cursor, one down and one up, a step each in turn.
SHORT LineIndexOf(HANDLE node) {
    if (!IsDocumentLine(node)) return -1;
    HANDLE down = editor.document.currentLine, up = editor.document.currentLine;
    SHORT downIndex = editor.document.currentIndex, upIndex = editor.document.currentIndex;
    if (!IsDocumentLine(down)) {  // the caret on the row after the last line
        down = 0;
        up = NodeBefore(editor.document.currentLine);
        upIndex--;
        if (!IsDocumentLine(up)) up = 0;
    }
    while (up || down) {
        if (down == node) return downIndex;
        if (up == node) return upIndex;
        if (down) {
            down = NodeAfter(down);
            downIndex++;
            if (!IsDocumentLine(down)) down = 0;
        }
        if (up) {
            up = NodeBefore(up);
            upIndex--;
            if (!IsDocumentLine(up)) up = 0;
        }
    }
    return -1;
}

// --- changing a line's text ---------------------------------------------

char *EditLineText(HANDLE node, SHORT index) {
    char *text = ExpandLine(node);
    if (!text) return nullptr;
    NoteLineChanging(node, index);
    NoteLineOpened(index);
    return text;
}

BOOL BreakLineText(HANDLE from, SHORT index, SHORT at, HANDLE to) {
    NoteLineChanging(from, index);
    NoteLinesChanged(index, index);
    return MoveTextTail(from, at, to);
}

// --- adding and removing lines ------------------------------------------

HANDLE InsertEmptyLine(HANDLE anchor, SHORT index) {
    HANDLE line = NewLineBefore(anchor);
    // The history gives up handles the line needs; memory it does not hold.
    if (!line && GlobalHandlesFree() < kHandlesPerLine && YieldHistoryHandles(kHandlesPerLine))
        line = NewLineBefore(anchor);
    if (!line) return 0;
    editor.document.lineCount++;
    NoteLinesInserted(index, 1);
    NoteLinesMoved(index);
    return line;
}

HANDLE RemoveLine(HANDLE node, SHORT index) {
    if (!IsDocumentLine(node)) return node;
    NoteLinesRemoving(node, index, 1);
    NoteLinesMoved(index);
    return DeleteLine(node);
}

SHORT RemoveLines(HANDLE first, HANDLE last, SHORT index) {
    if (!IsDocumentLine(first)) return 0;
    SHORT count = 1;
    for (HANDLE node = first; node != last && IsDocumentLine(node); node = NodeAfter(node)) count++;
    NoteLinesRemoving(first, index, count);
    NoteLinesMoved(index);
    return DeleteLineRange(first, last);
}

void LinesInserted(SHORT index, SHORT count) {
    if (count <= 0) return;
    NoteLinesInserted(index, count);
    NoteLinesMoved(index);
}
