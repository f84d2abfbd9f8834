// SPDX-License-Identifier: MIT
// The links of the line list and the cursor that walks them.
//
// Sections: node access; the cursor (LineNext, LinePrev, SeekLine);
// stepping (StepDownEditing, StepUpEditing); adding and removing lines
// (NewLineBefore, DeleteLine, DeleteLineRange); marking; the whole list
// (CreateLineList, FreeLineList).
//
// Every operation locks the nodes it reads or writes and unlocks them before
// it returns. Memory is asked for before anything is linked, so a refused
// allocation leaves the list exactly as it was.
#include "text/LineList.h"

#include <cstdio>
#include <cstdlib>

#include "EditorState.h"
#include "text/LineListInternal.h"

void StopBrokenLineList(const char *file, int line, const char *condition) {
    std::fprintf(stderr, "%s:%d: broken line list: %s\n", file, line, condition);
    std::abort();
}

// --- node access --------------------------------------------------------

HANDLE NodeAfter(HANDLE node) {
    HANDLE after = LockNode(node)->next;
    UnlockNode(node);
    return after;
}

HANDLE NodeBefore(HANDLE node) {
    HANDLE before = LockNode(node)->prev;
    UnlockNode(node);
    return before;
}

static void SetNext(HANDLE node, HANDLE after) {
    LockNode(node)->next = after;
    UnlockNode(node);
}

static void SetPrev(HANDLE node, HANDLE before) {
    LockNode(node)->prev = before;
    UnlockNode(node);
}

// Writes every field of a node: the links, the text, the form; the length,
// the mark and the mark columns cleared, so nothing unset is ever found in it.
static void StoreNode(HANDLE node, HANDLE prev, HANDLE next, HGLOBAL text, WORD expanded) {
    LineNode fields = {};
    fields.prev = prev;
    fields.next = next;
    fields.text = text;
    fields.expanded = expanded;
    *LockNode(node) = fields;
    UnlockNode(node);
}

static void FreeBlock(HGLOBAL block) {
    LINE_CHECK(GlobalFree(block) == 0);
}

// Frees the node and its text; returns the node's next (its prev in
// *before when asked). Its neighbours are the caller's to join.
static HANDLE FreeNode(HANDLE node, HANDLE *before) {
    LineNode *line = LockNode(node);
    HANDLE after = line->next;
    if (before) *before = line->prev;
    FreeLineText(line);
    UnlockNode(node);
    FreeBlock(node);
    return after;
}

// A neighbour that is a sentinel, or no node at all (beyond a sentinel),
// is where a walk stops.
BOOL IsDocumentLine(HANDLE node) {
    return node != 0 && node != editor.document.headNode && node != editor.document.tailNode;
}

// --- the cursor ---------------------------------------------------------

HANDLE LineNext(HANDLE node) {
    HANDLE after = NodeAfter(node);
    if (!IsDocumentLine(after)) return node;
    editor.document.currentIndex++;
    return after;
}

HANDLE LinePrev(HANDLE node) {
    HANDLE before = NodeBefore(node);
    if (!IsDocumentLine(before)) return node;
    editor.document.currentIndex--;
    return before;
}

// Walks from the cursor, never from the head, so short moves cost short
// walks. A step that does not move means currentIndex disagrees with
// currentLine: the walk would never arrive.
HANDLE SeekLine(SHORT index) {
    if (index < 0 || index >= editor.document.lineCount) return editor.document.currentLine;
    while (editor.document.currentIndex > index) {
        HANDLE before = LinePrev(editor.document.currentLine);
        LINE_CHECK(before != editor.document.currentLine);
        editor.document.currentLine = before;
    }
    while (editor.document.currentIndex < index) {
        HANDLE after = LineNext(editor.document.currentLine);
        LINE_CHECK(after != editor.document.currentLine);
        editor.document.currentLine = after;
    }
    return editor.document.currentLine;
}

// --- stepping -----------------------------------------------------------

// The line being left keeps its editing form until the next one has its
// own, so a refused expansion leaves the caller editing where it was.
static HANDLE StepEditing(HANDLE node, HANDLE to, SHORT count, char **text) {
    char *address = ExpandLine(to);
    if (!address) {
        *text = nullptr;
        return node;
    }
    // A refused shrink keeps `node` expanded and valid: only memory is lost.
    (void)CompactLine(node);
    *text = address;
    editor.document.currentIndex += count;
    return to;
}

HANDLE StepDownEditing(HANDLE node, char **text) {
    HANDLE after = NodeAfter(node);
    return IsDocumentLine(after) ? StepEditing(node, after, 1, text) : node;
}

HANDLE StepUpEditing(HANDLE node, char **text) {
    HANDLE before = NodeBefore(node);
    return IsDocumentLine(before) ? StepEditing(node, before, -1, text) : node;
}

// --- adding and removing lines ------------------------------------------

HANDLE NewLineBefore(HANDLE anchor) {
    HANDLE before = NodeBefore(anchor);
    if (!before) return 0;  // nothing goes before headNode
    HANDLE node = GlobalAlloc(GMEM_MOVEABLE, kLineNodeBytes);
    if (!node) return 0;
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kExpandedTextBytes);
    if (!text) {
        FreeBlock(node);
        return 0;
    }
    LINE_CHECK(GlobalLock(text) != nullptr);  // the expansion lock
    StoreNode(node, before, anchor, text, 1);
    SetNext(before, node);
    SetPrev(anchor, node);
    return node;
}

HANDLE DeleteLine(HANDLE node) {
    if (!IsDocumentLine(node)) return node;
    HANDLE before = 0;
    HANDLE after = FreeNode(node, &before);
    SetNext(before, after);
    SetPrev(after, before);
    if (editor.document.currentLine == node) editor.document.currentLine = after;
    editor.document.lineCount--;
    return after;
}

// The run is unlinked once, its two neighbours joined when every line of it
// is freed: a line costs its two blocks and no relinking.
SHORT DeleteLineRange(HANDLE first, HANDLE last) {
    if (!IsDocumentLine(first)) return 0;
    HANDLE stop = NodeAfter(last);  // read before anything is freed
    HANDLE before = NodeBefore(first);
    HANDLE node = first;
    SHORT count = 0;
    for (; node != stop && IsDocumentLine(node); count++) {
        HANDLE after = FreeNode(node, nullptr);
        if (editor.document.currentLine == node) editor.document.currentLine = after;
        node = after;
    }
    SetNext(before, node);
    SetPrev(node, before);
    editor.document.lineCount = static_cast<SHORT>(editor.document.lineCount - count);
    return count;
}

// --- marking ------------------------------------------------------------

SHORT IsLineMarked(HANDLE node) {
    SHORT marked = LockNode(node)->marked ? 1 : 0;
    UnlockNode(node);
    return marked;
}

void SetLineMarked(HANDLE node, WORD marked) {
    LockNode(node)->marked = marked;
    UnlockNode(node);
}

void SetLineMarkStart(HANDLE node, SHORT column) {
    LockNode(node)->markStart = column;
    UnlockNode(node);
}

void SetLineMarkEnd(HANDLE node, SHORT column) {
    LockNode(node)->markEnd = column;
    UnlockNode(node);
}

// --- the whole list -----------------------------------------------------

BOOL CreateLineList(HANDLE *head, HANDLE *tail, HANDLE *current) {
    *head = *tail = *current = 0;
    HANDLE first = 0;
    HGLOBAL text = 0;
    HANDLE start = GlobalAlloc(GMEM_MOVEABLE, kLineNodeBytes);
    HANDLE end = start ? GlobalAlloc(GMEM_MOVEABLE, kLineNodeBytes) : 0;
    if (end) first = GlobalAlloc(GMEM_MOVEABLE, kLineNodeBytes);
    if (first) text = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);  // the empty string
    if (!text) {
        if (first) FreeBlock(first);
        if (end) FreeBlock(end);
        if (start) FreeBlock(start);
        return FALSE;
    }
    StoreNode(start, 0, first, 0, 0);
    StoreNode(first, start, end, text, 0);
    StoreNode(end, first, 0, 0, 0);
    *head = start;
    *tail = end;
    *current = first;
    return TRUE;
}

void FreeLineList(HANDLE head, HANDLE tail) {
    if (!head) return;
    HANDLE node = head;
    while (node != tail) {
        LINE_CHECK(node != 0);  // the walk fell off the end before tail
        node = FreeNode(node, nullptr);
    }
    FreeBlock(tail);
}

// --- changes --------------------------------------------------------------

void MarkModified(void) {
    editor.document.modified = 1;
    editor.document.changes++;
}
