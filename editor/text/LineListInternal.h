// SPDX-License-Identifier: MIT
// Shared by the line-list sources only (and by tests that build lists
// node by node): the node's layout, node access, the invariant check and
// the release of a line's text block.
#pragma once
#include "text/LineNode.h"

// A broken list (a node that cannot be locked, a block that cannot be freed)
// cannot be repaired where it is found: the check stops the program, naming
// the file and line, in every build, so the fault shows where it happens and
// not later as a stale read.
[[noreturn]] void StopBrokenLineList(const char *file, int line, const char *condition);

#define LINE_CHECK(condition) \
    ((condition) ? (void)0 : StopBrokenLineList(__FILE__, __LINE__, #condition))

// Frees the line's text block in either form (an expanded block gives up its
// expansion lock first) and sets `text` to 0; nothing for a sentinel.
void FreeLineText(LineNode *line);

// Locks a node and returns its fields; a handle that cannot be locked is a
// broken list and stops the program with file and line. Inline: every walk
// over the lines takes one a line.
inline LineNode *LockNode(HANDLE node) {
    LineNode *fields = static_cast<LineNode *>(GlobalLock(node));
    LINE_CHECK(fields != nullptr);
    return fields;
}
// Gives back the lock of LockNode.
inline void UnlockNode(HANDLE node) {
    GlobalUnlock(node);
}
