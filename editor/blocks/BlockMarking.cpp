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

void BeginBlock(HANDLE line, BlockDirection direction, SHORT c) {
    SetLineMarked(line, 1);
    SetLineMarkStart(line, c);
    SetLineMarkEnd(line, c);
    editor.block.blockFirst = editor.block.blockLast = line;
    editor.block.blockDirection = direction;
    editor.block.blockMarked = 1;
}

void Restart(HANDLE line, BlockDirection direction, SHORT c) {
    ClearBlock();
    BeginBlock(line, direction, c);
}

// The block of one line turns to grow the other way.
void Turn(HANDLE line, BlockDirection direction, SHORT c) {
    editor.block.blockDirection = direction;
    SetLineMarkStart(line, c);
    SetLineMarkEnd(line, c);
}

// The moving end is the top (the anchor is blockLast).
void ExtendAtTop(HANDLE line, BlockDirection direction, SHORT c) {
    HANDLE first = editor.block.blockFirst;
    BOOL justBefore = NodeAfter(line) == first;
    if (direction == BLOCK_UP) {
        if (!justBefore) {
            Restart(line, direction, c);
            return;
        }
        SetLineMarked(line, 1);
        SetLineMarkStart(line, c);
        SetLineMarkEnd(line, LineLength(line));
        SetLineMarkStart(first, 0);
        editor.block.blockFirst = line;
    } else if (line == first && line == editor.block.blockLast) {
        Turn(line, BLOCK_DOWN, c);
    } else if (line == first) {
        SetLineMarked(line, 0);
        editor.block.blockFirst = NodeAfter(line);
        SetLineMarkStart(editor.block.blockFirst, c);
    } else if (justBefore) {
        SetLineMarkStart(first, c);  // the caret comes back onto the block
    } else {
        Restart(line, direction, c);
    }
}

// The moving end is the bottom (the anchor is blockFirst).
void ExtendAtBottom(HANDLE line, BlockDirection direction, SHORT c) {
    HANDLE last = editor.block.blockLast;
    BOOL justAfter = NodeBefore(line) == last;
    if (direction == BLOCK_DOWN) {
        if (!justAfter) {
            Restart(line, direction, c);
            return;
        }
        SetLineMarked(line, 1);
        SetLineMarkStart(line, 0);
        SetLineMarkEnd(line, c);
        SetLineMarkEnd(last, LineLength(last));
        editor.block.blockLast = line;
    } else if (line == last && line == editor.block.blockFirst) {
        Turn(line, BLOCK_UP, c);
    } else if (line == last) {
        SetLineMarked(line, 0);
        editor.block.blockLast = NodeBefore(line);
        SetLineMarkEnd(editor.block.blockLast, c);
    } else if (justAfter) {
        SetLineMarkEnd(last, c);  // the caret comes back onto the block
    } else {
        Restart(line, direction, c);
    }
}

}  // namespace

// --- the entry points ---------------------------------------------------

void ExtendBlock(HANDLE line, BlockDirection direction) {
    if (!IsDocumentLine(line)) return;
    editor.block.primaryStale = 1;
    SHORT c = editor.view.caretColumn;
    if (!editor.block.blockMarked)
        BeginBlock(line, direction, c);
    else if (editor.block.blockDirection == BLOCK_UP)
        ExtendAtTop(line, direction, c);
    else
        ExtendAtBottom(line, direction, c);
}

// Lines inside the run that were not marked (inserted by Enter) are
// cleared with the rest.
void UnmarkBlock() {
    if (!editor.block.blockMarked) return;
    for (HANDLE node = editor.block.blockFirst; IsDocumentLine(node); node = NodeAfter(node)) {
        SetLineMarked(node, 0);
        if (node == editor.block.blockLast) break;
    }
    editor.block.blockMarked = 0;
}

void ClearBlock() {
    if (!editor.block.blockMarked) return;
    UnmarkBlock();
    InvalidateRect(editor.frame.mainWindow, &editor.frame.textRect, FALSE);
}

void MarkAllLines() {
    ClearBlock();
    HANDLE first = NodeAfter(editor.document.headNode);
    if (!IsDocumentLine(first)) return;
    for (HANDLE node = first; IsDocumentLine(node); node = NodeAfter(node)) {
        SetLineMarked(node, 1);
        SetLineMarkStart(node, 0);
        SetLineMarkEnd(node, LineLength(node));
    }
    editor.block.blockFirst = first;
    editor.block.blockLast = NodeBefore(editor.document.tailNode);
    editor.block.blockDirection = BLOCK_DOWN;
    editor.block.blockMarked = 1;
    InvalidateRect(editor.frame.mainWindow, &editor.frame.textRect, FALSE);
}

void MarkLineRange(SHORT first, SHORT last, BlockDirection direction) {
    UnmarkBlock();
    SHORT index = 0;
    HANDLE node = NodeAfter(editor.document.headNode);
    for (; IsDocumentLine(node) && index < first; node = NodeAfter(node)) index++;
    if (!IsDocumentLine(node) || first > last) return;
    editor.block.blockFirst = node;
    for (; IsDocumentLine(node) && index <= last; node = NodeAfter(node), index++) {
        SetLineMarked(node, 1);
        editor.block.blockLast = node;
    }
    editor.block.blockDirection = direction;
    editor.block.blockMarked = 1;
}

void BlockLineRemoved(HANDLE line) {
    if (!editor.block.blockMarked) return;
    if (line == editor.block.blockFirst && line == editor.block.blockLast)
        editor.block.blockMarked = 0;
    else if (line == editor.block.blockFirst)
        editor.block.blockFirst = NodeAfter(line);
    else if (line == editor.block.blockLast)
        editor.block.blockLast = NodeBefore(line);
}
