// SPDX-License-Identifier: MIT
// Marking the block line by line: the state machine of Shift+Up and
// Shift+Down, clearing the block, and keeping it whole when a join deletes
// one of its lines.
//
// Sections: beginning, growing, shrinking and turning; the entry points.
//
// Each press also records columns in the lines' markStart and markEnd
// (c is the caret's column at the press); nothing reads them, the block is
// always made of whole lines.
#include "EditorState.h"
#include "blocks/Blocks.h"
#include "text/LineList.h"

namespace {

// --- beginning, growing, shrinking and turning --------------------------

void BeginBlock(HANDLE line, SHORT direction, SHORT c) {
    SetLineMarked(line, 1);
    SetLineMarkStart(line, c);
    SetLineMarkEnd(line, c);
    editor.blockFirst = editor.blockLast = line;
    editor.blockDirection = direction;
    editor.blockMarked = 1;
}

void Restart(HANDLE line, SHORT direction, SHORT c) {
    ClearBlock();
    BeginBlock(line, direction, c);
}

// The block of one line turns to grow the other way.
void Turn(HANDLE line, SHORT direction, SHORT c) {
    editor.blockDirection = direction;
    SetLineMarkStart(line, c);
    SetLineMarkEnd(line, c);
}

// The moving end is the top (the anchor is blockLast).
void ExtendAtTop(HANDLE line, SHORT direction, SHORT c) {
    HANDLE first = editor.blockFirst;
    BOOL justBefore = NodeAfter(line) == first;
    if (direction == 0) {
        if (!justBefore) {
            Restart(line, direction, c);
            return;
        }
        SetLineMarked(line, 1);
        SetLineMarkStart(line, c);
        SetLineMarkEnd(line, LineLength(line));
        SetLineMarkStart(first, 0);
        editor.blockFirst = line;
    } else if (line == first && line == editor.blockLast) {
        Turn(line, 1, c);
    } else if (line == first) {
        SetLineMarked(line, 0);
        editor.blockFirst = NodeAfter(line);
        SetLineMarkStart(editor.blockFirst, c);
    } else if (justBefore) {
        SetLineMarkStart(first, c);  // the caret comes back onto the block
    } else {
        Restart(line, direction, c);
    }
}

// The moving end is the bottom (the anchor is blockFirst).
void ExtendAtBottom(HANDLE line, SHORT direction, SHORT c) {
    HANDLE last = editor.blockLast;
    BOOL justAfter = NodeBefore(line) == last;
    if (direction == 1) {
        if (!justAfter) {
            Restart(line, direction, c);
            return;
        }
        SetLineMarked(line, 1);
        SetLineMarkStart(line, 0);
        SetLineMarkEnd(line, c);
        SetLineMarkEnd(last, LineLength(last));
        editor.blockLast = line;
    } else if (line == last && line == editor.blockFirst) {
        Turn(line, 0, c);
    } else if (line == last) {
        SetLineMarked(line, 0);
        editor.blockLast = NodeBefore(line);
        SetLineMarkEnd(editor.blockLast, c);
    } else if (justAfter) {
        SetLineMarkEnd(last, c);  // the caret comes back onto the block
    } else {
        Restart(line, direction, c);
    }
}

}  // namespace

// --- the entry points ---------------------------------------------------

void ExtendBlock(HANDLE line, SHORT direction) {
    if (!IsDocumentLine(line)) return;
    editor.primaryStale = 1;
    SHORT c = editor.caretColumn;
    if (!editor.blockMarked)
        BeginBlock(line, direction, c);
    else if (editor.blockDirection == 0)
        ExtendAtTop(line, direction, c);
    else
        ExtendAtBottom(line, direction, c);
}

// Lines inside the run that were not marked (inserted by Enter) are
// cleared with the rest.
void UnmarkBlock() {
    if (!editor.blockMarked) return;
    for (HANDLE node = editor.blockFirst; IsDocumentLine(node); node = NodeAfter(node)) {
        SetLineMarked(node, 0);
        if (node == editor.blockLast) break;
    }
    editor.blockMarked = 0;
}

void ClearBlock() {
    if (!editor.blockMarked) return;
    UnmarkBlock();
    InvalidateRect(editor.mainWindow, &editor.textRect, FALSE);
}

void MarkAllLines() {
    ClearBlock();
    HANDLE first = NodeAfter(editor.headNode);
    if (!IsDocumentLine(first)) return;
    for (HANDLE node = first; IsDocumentLine(node); node = NodeAfter(node)) {
        SetLineMarked(node, 1);
        SetLineMarkStart(node, 0);
        SetLineMarkEnd(node, LineLength(node));
    }
    editor.blockFirst = first;
    editor.blockLast = NodeBefore(editor.tailNode);
    editor.blockDirection = 1;
    editor.blockMarked = 1;
    InvalidateRect(editor.mainWindow, &editor.textRect, FALSE);
}

void MarkLineRange(SHORT first, SHORT last, SHORT direction) {
    UnmarkBlock();
    SHORT index = 0;
    HANDLE node = NodeAfter(editor.headNode);
    for (; IsDocumentLine(node) && index < first; node = NodeAfter(node)) index++;
    if (!IsDocumentLine(node) || first > last) return;
    editor.blockFirst = node;
    for (; IsDocumentLine(node) && index <= last; node = NodeAfter(node), index++) {
        SetLineMarked(node, 1);
        editor.blockLast = node;
    }
    editor.blockDirection = direction;
    editor.blockMarked = 1;
}

void BlockLineRemoved(HANDLE line) {
    if (!editor.blockMarked) return;
    if (line == editor.blockFirst && line == editor.blockLast)
        editor.blockMarked = 0;
    else if (line == editor.blockFirst)
        editor.blockFirst = NodeAfter(line);
    else if (line == editor.blockLast)
        editor.blockLast = NodeBefore(line);
}
