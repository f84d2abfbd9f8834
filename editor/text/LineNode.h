// SPDX-License-Identifier: MIT
// One line of the document: eight 16-bit words in a 16-byte movable block,
// linked between the sentinels headNode and tailNode. The text lives in a
// second block: compact (length + 1 bytes) or expanded (256 bytes, held
// locked once while expanded).
#pragma once
#include "win/win.h"

struct LineNode {
    WORD expanded;    // 1: the text block is the 256-byte editing buffer
    HANDLE prev;      // headNode for the first line
    HANDLE next;      // tailNode for the last line
    SHORT length;     // as of the last compaction or creation; never read
    HANDLE text;      // the line's text block; 0 for a sentinel
    WORD marked;      // nonzero: the line belongs to the marked block
    SHORT markStart;  // recorded by block marking; never read
    SHORT markEnd;
};
static_assert(sizeof(LineNode) == 16, "a line node is eight 16-bit words");

enum { kLineNodeBytes = 16, kExpandedTextBytes = 256 };
