// SPDX-License-Identifier: MIT
// The document's line list: the links between line nodes, the current-line
// cursor (editor.document.currentLine, editor.document.currentIndex) and the two forms of a
// line's text (compact: length + 1 bytes; expanded: the 256-byte editing
// buffer, held locked once while expanded).
//
// Sections: the cursor; text access; the editing forms; stepping while
// editing; adding and removing lines; marking; the whole list; changes;
// links. The node's layout is the line list's own (text/LineListInternal.h).
//
// The sentinels headNode and tailNode carry no text (their text handle is 0).
// The operations that touch text treat a node without text harmlessly: its
// length is 0, LockLineText gives a static empty string that must never be
// written, ExpandLine refuses it and CompactLine and UnlockLineText do
// nothing. A document may hold no line at all (lineCount 0, currentLine =
// tailNode).
//
// Failures: an operation that needs memory and cannot get it leaves the list
// whole and says so through its result; the caller refuses its edit.
#pragma once
#include "win/win.h"

// The longest line the document holds, in characters.
enum { kMaxLineChars = 255 };
// The memory handles a line takes: its node and its text block.
enum { kHandlesPerLine = 2 };

// --- the cursor ---------------------------------------------------------

// The node after `node`, counting +1 on editor.document.currentIndex; `node` itself,
// uncounted, when the next one is tailNode (or absent, as after tailNode).
HANDLE LineNext(HANDLE node);

// The node before `node`, counting -1 on editor.document.currentIndex; `node` itself,
// uncounted, when the previous one is headNode (or absent, as before headNode).
HANDLE LinePrev(HANDLE node);

// Walks currentLine/currentIndex from where they stand to line `index` and
// returns currentLine; an index < 0 or >= lineCount changes nothing. The two
// must agree on entry: a walk that cannot arrive stops the program.
HANDLE SeekLine(SHORT index);

// --- text access --------------------------------------------------------

// Number of characters of the line, measured from its text; 0 for a sentinel.
SHORT LineLength(HANDLE node);

// Locks the line's text once more and returns its address; for a sentinel, a
// static empty string (read-only, never NULL) and no lock.
char *LockLineText(HANDLE node);

// Gives back one lock taken with LockLineText; nothing for a sentinel.
void UnlockLineText(HANDLE node);

// The line's text block (length + 1 bytes compact, 256 expanded), for code
// that measures or copies it under its own lock; 0 for a sentinel.
HGLOBAL LineTextBlock(HANDLE node);

// --- the editing forms --------------------------------------------------

// Makes the line expanded (256-byte block, locked once while expanded) and
// returns its text; NULL, with the line left compact and whole, when memory
// is short, the text is longer than 255 characters, or the node is a sentinel.
char *ExpandLine(HANDLE node);

// Makes an expanded line compact (length + 1 bytes, unlocked) and sets its
// length; FALSE when the block could not be shrunk, the line then staying
// expanded and valid (its address unchanged). TRUE for a line already compact.
BOOL CompactLine(HANDLE node);

// Moves the characters of `from` from index `at` on (0 <= at <= its
// length) into `to`, a line of no text, as its compact text, and ends `from`
// at `at`. Works on a compact line of any length, so a line too long for
// its editing form can be broken up. FALSE, with nothing changed, when
// memory is short.
BOOL MoveTextTail(HANDLE from, SHORT at, HANDLE to);

// --- stepping while editing ----------------------------------------------

// Moves the editing form down: expands the next line, stores its text in
// *text, compacts `node`, counts +1 and returns the next node. When the next
// node is tailNode nothing changes and `node` is returned. When the next line
// cannot be expanded, *text is set to NULL, nothing else changes and `node`
// is returned (re-fetch its text with ExpandLine). A line whose shrink fails
// stays expanded, which costs memory but nothing else.
HANDLE StepDownEditing(HANDLE node, char **text);

// StepDownEditing upward: the stop is headNode and the count is -1.
HANDLE StepUpEditing(HANDLE node, char **text);

// --- adding and removing lines ------------------------------------------

// Links a new empty expanded line before `anchor` (a line or tailNode) and
// returns it; 0, with the list unchanged, when memory is short. lineCount,
// currentLine and currentIndex are the caller's.
HANDLE NewLineBefore(HANDLE anchor);

// Unlinks and frees the line, lowers lineCount, moves currentLine to the
// following node if it was this line (currentIndex untouched); returns the
// following node (perhaps tailNode). A sentinel is left alone and returned.
HANDLE DeleteLine(HANDLE node);

// Deletes the lines from `first` through `last` (at or after `first`) as
// DeleteLine would one by one (lineCount, currentLine) and returns how
// many; never deletes past the last line.
SHORT DeleteLineRange(HANDLE first, HANDLE last);

// --- marking ------------------------------------------------------------

// Marked-block membership of the line: 1 when it is marked, else 0.
SHORT IsLineMarked(HANDLE node);
// Makes the line a member of the marked block (nonzero) or not (0).
void SetLineMarked(HANDLE node, WORD marked);
// The columns block marking began and ended at on the line; recorded for
// the block, never read.
void SetLineMarkStart(HANDLE node, SHORT column);
void SetLineMarkEnd(HANDLE node, SHORT column);

// --- the whole list -----------------------------------------------------

// Builds head <-> one empty compact line <-> tail and stores the three
// handles; FALSE when memory is short, with nothing left allocated and 0
// stored in all three. Sets neither lineCount nor currentIndex.
BOOL CreateLineList(HANDLE *head, HANDLE *tail, HANDLE *current);

// Frees every node from head to tail inclusive and every line's text, in
// either form; changes no field of editor. A head of 0 frees nothing.
void FreeLineList(HANDLE head, HANDLE tail);

// --- changes --------------------------------------------------------------

// The document marked modified and the change counted in editor.document.changes,
// which the recovery copy follows. The history (text/History.h) counts
// each step it makes, undoes or redoes the same way and keeps `modified`
// as its saved state says.
void MarkModified(void);

// --- links ----------------------------------------------------------------

// The node's `next` and `prev` links, read without counting or stepping.
HANDLE NodeAfter(HANDLE node);
HANDLE NodeBefore(HANDLE node);
// A line of the document: neither a sentinel nor 0 (the link beyond one).
BOOL IsDocumentLine(HANDLE node);
