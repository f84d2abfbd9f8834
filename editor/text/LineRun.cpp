// SPDX-License-Identifier: MIT
// The builder of runs of new lines.
#include "text/LineRun.h"

#include <cstring>

#include "EditorState.h"
#include "text/LineList.h"
#include "text/LineListInternal.h"

// Builds a chain of compact lines outside the document, then splices it between two nodes or frees
// it. Appending sets the links inside the run; its outer prev and next stay 0 until linking, which
// also joins the neighbours and adds the run's count to lineCount. A 10-character line takes 16 +
// 10 + 1 = 27 bytes.
DWORD CompactLineBytes(DWORD length) {
    return kLineNodeBytes + length + 1;
}

// Per line: the node and its text, each allocated and locked once.
BOOL AppendRunLine(LineRun *run, const char *chars, DWORD length, WORD marked) {
    HANDLE node = GlobalAlloc(GMEM_MOVEABLE, kLineNodeBytes);
    if (!node) return FALSE;
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    if (!text) {
        LINE_CHECK(GlobalFree(node) == 0);
        return FALSE;
    }
    char *out = static_cast<char *>(GlobalLock(text));
    LINE_CHECK(out != nullptr);
    std::memcpy(out, chars, length);
    out[length] = '\0';
    GlobalUnlock(text);
    LineNode *fields = LockNode(node);
    *fields = LineNode{0, run->last, 0, static_cast<SHORT>(length), text, marked, 0, 0};
    if (run->last) {
        // Written through the lock kept since that line was appended, so it must come before the
        // unlock.
        run->lastFields->next = node;
        UnlockNode(run->last);
    } else {
        run->first = node;
    }
    run->last = node;
    run->lastFields = fields;
    run->count++;
    return TRUE;
}

void LinkLineRun(LineRun *run, HANDLE anchor) {
    if (run->first) LinkLineRunBetween(run, NodeBefore(anchor), anchor);
}

void LinkLineRunBetween(LineRun *run, HANDLE upper, HANDLE lower) {
    // For an empty run these join upper straight to lower, dropping what lay between, and
    // lineCount gains 0.
    HANDLE first = lower, last = upper;
    if (run->first) {
        first = run->first;
        last = run->last;
        run->lastFields->next = lower;
        UnlockNode(run->last);
        LockNode(first)->prev = upper;
        UnlockNode(first);
    }
    LockNode(upper)->next = first;
    UnlockNode(upper);
    LockNode(lower)->prev = last;
    UnlockNode(lower);
    editor.document.lineCount = static_cast<SHORT>(editor.document.lineCount + run->count);
    run->lastFields = nullptr;
}

void FreeLineRun(LineRun *run) {
    // Gives back the lock kept from appending; the loop below releases only its own.
    if (run->last) UnlockNode(run->last);
    for (HANDLE node = run->first; node;) {
        LineNode *line = LockNode(node);
        HANDLE next = node == run->last ? 0 : line->next;
        FreeLineText(line);
        UnlockNode(node);
        LINE_CHECK(GlobalFree(node) == 0);
        node = next;
    }
    *run = LineRun{0, 0, nullptr, 0};
}
