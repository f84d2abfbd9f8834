// SPDX-License-Identifier: MIT
// The text of a line and its two forms.
//
// Sections: reading the text (LineLength, LockLineText, UnlockLineText);
// the editing forms (ExpandLine, CompactLine); splitting (MoveTextTail);
// releasing (FreeLineText).
//
// A compact block holds the characters and one NUL and is not held locked
// between operations. An expanded block is the 256-byte editing buffer and
// carries exactly one lock for as long as the line stays expanded, so the
// address handed out for it stays valid until the line is compacted or freed.
#include "EditorState.h"
#include "text/LineList.h"
#include "text/LineListInternal.h"

// What a node without text (a sentinel) reads as. Re-cleared on every use so
// a careless write through it cannot leak into the next reader.
static char noText[1];

static char *LockBlock(HGLOBAL block) {
    char *address = static_cast<char *>(GlobalLock(block));
    LINE_CHECK(address != nullptr);
    return address;
}

// Characters in a text block, measured with lstrlen under a lock of its own.
static int MeasureBlock(HGLOBAL block) {
    int length = lstrlen(LockBlock(block));
    GlobalUnlock(block);
    return length;
}

// --- reading the text ---------------------------------------------------

SHORT LineLength(HANDLE node) {
    HGLOBAL text = LockNode(node)->text;
    UnlockNode(node);
    return text ? static_cast<SHORT>(MeasureBlock(text)) : 0;
}

HGLOBAL LineTextBlock(HANDLE node) {
    HGLOBAL text = LockNode(node)->text;
    UnlockNode(node);
    return text;
}

char *LockLineText(HANDLE node) {
    HGLOBAL text = LockNode(node)->text;
    UnlockNode(node);
    if (!text) {
        noText[0] = 0;
        return noText;
    }
    return LockBlock(text);
}

void UnlockLineText(HANDLE node) {
    HGLOBAL text = LockNode(node)->text;
    UnlockNode(node);
    if (text) GlobalUnlock(text);
}

// --- the editing forms --------------------------------------------------

char *ExpandLine(HANDLE node) {
    LineNode *line = LockNode(node);
    char *address = nullptr;
    if (!line->text) {
        // a sentinel has nothing to edit
    } else if (line->expanded) {
        // The expansion lock keeps the block in place; take its address
        // without adding a lock of our own.
        address = LockBlock(line->text);
        GlobalUnlock(line->text);
    } else if (MeasureBlock(line->text) <= kMaxLineChars) {
        // On failure GlobalReAlloc leaves the compact block as it was.
        HGLOBAL grown = GlobalReAlloc(line->text, kExpandedTextBytes, GMEM_MOVEABLE);
        if (grown) {
            line->text = grown;
            address = LockBlock(grown);  // the expansion lock
            line->expanded = 1;
        }
    }
    UnlockNode(node);
    return address;
}

BOOL CompactLine(HANDLE node) {
    LineNode *line = LockNode(node);
    BOOL compact = TRUE;
    if (line->text && line->expanded) {
        HGLOBAL text = line->text;
        int bytes = MeasureBlock(text) + 1;
        GlobalUnlock(text);  // give up the expansion lock
        HGLOBAL shrunk = GlobalReAlloc(text, bytes, GMEM_MOVEABLE);
        if (shrunk) {
            line->text = shrunk;
            line->length = static_cast<SHORT>(bytes - 1);
            line->expanded = 0;
        } else {
            // A failed resize leaves the block where it was: take the
            // expansion lock back and stay expanded.
            LockBlock(text);
            compact = FALSE;
        }
    }
    UnlockNode(node);
    return compact;
}

// --- splitting ----------------------------------------------------------

BOOL MoveTextTail(HANDLE from, SHORT at, HANDLE to) {
    LineNode *source = LockNode(from);
    char *text = LockBlock(source->text);
    int rest = lstrlen(text + at);
    HGLOBAL tail = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(rest) + 1);
    if (!tail) {
        GlobalUnlock(source->text);
        UnlockNode(from);
        return FALSE;
    }
    lstrcpy(static_cast<char *>(LockBlock(tail)), text + at);
    GlobalUnlock(tail);
    text[at] = 0;
    GlobalUnlock(source->text);
    if (!source->expanded) {
        // A block that cannot shrink keeps its room; the NUL ends the text.
        HGLOBAL shrunk = GlobalReAlloc(source->text, static_cast<DWORD>(at) + 1, GMEM_MOVEABLE);
        if (shrunk) source->text = shrunk;
        source->length = at;
    }
    UnlockNode(from);

    LineNode *target = LockNode(to);
    FreeLineText(target);
    *target = LineNode{0, target->prev, target->next, static_cast<SHORT>(rest), tail, 0, 0, 0};
    UnlockNode(to);
    return TRUE;
}

// --- releasing ----------------------------------------------------------

void FreeLineText(LineNode *line) {
    if (!line->text) return;
    if (line->expanded) GlobalUnlock(line->text);
    LINE_CHECK(GlobalFree(line->text) == 0);
    line->text = 0;
}
