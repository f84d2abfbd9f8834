// SPDX-License-Identifier: MIT
// Runs of new lines: compact lines built apart from the document (a file
// read, a paste, a step of the history put back) and linked in at once, or
// freed whole when they cannot all be had.
//
// A run is built by appending lines to a zeroed LineRun. Its last line
// stays locked while it is last, so each line costs one lock of its node;
// a run must therefore end in LinkLineRun or FreeLineRun.
#pragma once
#include "win/win.h"

struct LineNode;

struct LineRun {
    HANDLE first;
    HANDLE last;
    LineNode *lastFields;  // last's fields, locked while it is last
    SHORT count;
};

// The memory a compact line of `length` characters takes: its node and its
// text block of length + 1 bytes.
DWORD CompactLineBytes(DWORD length);

// Appends a compact line of these characters; FALSE, nothing of the line
// left allocated and the run as it was, when memory is short.
BOOL AppendRunLine(LineRun *run, const char *chars, DWORD length, WORD marked);
// Links the run before `anchor` (a line or tailNode); lineCount counts it.
// The run then tells what was linked and is not built on or freed any
// more. Records nothing: the caller says where the lines
// went (LinesInserted), as one insertion of a run of lines.
void LinkLineRun(LineRun *run, HANDLE anchor);
// LinkLineRun between `upper` (a line or headNode) and `lower` (a line or
// tailNode, reached from upper by next links), in place of whatever lay
// between them: those lines leave the chain unchanged and unfreed, the
// caller's, and lineCount does not count them off.
void LinkLineRunBetween(LineRun *run, HANDLE upper, HANDLE lower);
// Frees the lines of a run never linked and empties it.
void FreeLineRun(LineRun *run);
