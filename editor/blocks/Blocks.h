// SPDX-License-Identifier: MIT
// The marked block: a run of whole lines, from blockFirst through
// blockLast, marked with Shift+Up and Shift+Down, and the commands that move
// whole lines through the clipboard. One end is the anchor,
// where marking began; the other, the moving end (blockDirection BLOCK_UP:
// the top, BLOCK_DOWN: the bottom), grows and shrinks with the presses.
//
// While blockMarked is set, blockFirst and blockLast are lines of the
// document, blockFirst at or before blockLast, and every line between them
// is marked except lines that Enter inserted inside the run since. No line
// outside the run is marked.
#pragma once
#include "EditorState.h"
#include "win/win.h"

// Changes the block at the caret's line `line` before the caret moves one
// line up (BLOCK_UP) or down (BLOCK_DOWN): a key pointing away from the anchor
// grows the block by the line, the other brings the caret back and then
// takes lines off it, turns it at the anchor line, and a press anywhere
// else starts a new block of that line alone. Repaints only through
// ClearBlock; a node that is not a line of the document changes nothing.
void ExtendBlock(HANDLE line, BlockDirection direction);
// Unmarks every line of the block, clears blockMarked and repaints the
// text area at once. Only while a block is marked.
void ClearBlock(void);
// Unmarks every line of the block and clears blockMarked; repaints nothing.
void UnmarkBlock(void);
// Makes lines `first` through `last` (numbers from 0) the block, its moving
// end `direction`, as far as the document holds them; repaints nothing.
void MarkLineRange(SHORT first, SHORT last, BlockDirection direction);
// Makes every line of the document the block (an old block is cleared
// first), its moving end at the bottom, and repaints the text area. A
// document without lines has no block.
void MarkAllLines(void);
// Keeps the block whole when `line` is about to be deleted by a join: an
// end of the block passes to its neighbour inside the block, and a block
// of that line alone is no longer marked. Repaints nothing.
void BlockLineRemoved(HANDLE line);

// --- the clipboard ------------------------------------------------------
//
// The clipboard's text (CF_TEXT, or CF_UTF8TEXT in a document of UTF-8
// bytes) holds each line followed by CR LF, and one NUL after the last; so
// Copy then Paste gives back the same lines.

// Puts the lines from first through last on the clipboard; 1 when it took
// them. 0 leaves the clipboard as it was: after "Out of Memory", or with a
// beep when another window holds the clipboard open.
WORD ToClipboard(HANDLE first, HANDLE last);
// Inserts the clipboard's lines above `node` (a line or tailNode), marked,
// and makes them the block (an old block is cleared first); returns how
// many, which lineCount counts; currentIndex and the view are the
// caller's. Nothing changes when the clipboard holds no text, when it is
// held open by another window (a beep), or when the lines would not fit the document
// (a message says so, with the figures, also for a desktop text the layer
// gave up as past what any paste can take). When memory runs out the lines
// made before stay inserted, as the block, and "Out of Memory" is shown.
WORD FromClipboard(HANDLE node);
// The same with the text of the desktop's primary selection; a beep when it
// holds none or could not be had.
WORD FromPrimary(HANDLE node);
// The marked block offered as the desktop's primary selection, in the
// clipboard's form, when it changed since it was last offered (marking
// sets primaryStale; offering on every press would copy a long block
// again at each line). The clipboard stays as it was.
void OfferBlockAsPrimary(void);
// Cut: the block to the clipboard, then out of the document. When the
// clipboard did not take it, nothing is removed.
void BlockCut(HWND window);
// Paste: the clipboard's lines above the caret's line, which keeps its row.
void BlockPaste(HWND window);
// The same with the primary selection's lines (a middle click); returns
// how many.
WORD BlockPastePrimary(HWND window);
