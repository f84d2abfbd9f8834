// The marked block: a run of whole lines, from blockFirst through
// blockLast, marked with Shift+Up and Shift+Down. One end is the anchor,
// where marking began; the other, the moving end (blockDirection 0: the
// top, 1: the bottom), grows and shrinks with the presses.
//
// While blockMarked is set, blockFirst and blockLast are lines of the
// document, blockFirst at or before blockLast, and every line between them
// is marked except lines that Enter inserted inside the run since. No line
// outside the run is marked.
#pragma once
#include "win/win.h"

// Changes the block at the caret's line `line` before the caret moves one
// line up (direction 0) or down (1): a key pointing away from the anchor
// grows the block by the line, the other brings the caret back and then
// takes lines off it, turns it at the anchor line, and a press anywhere
// else starts a new block of that line alone. Repaints only through
// ClearBlock; a node that is not a line of the document changes nothing.
void ExtendBlock(HANDLE line, SHORT direction);
// Unmarks every line of the block, clears blockMarked and repaints the
// text area at once. Only while a block is marked.
void ClearBlock(void);
// Keeps the block whole when `line` is about to be deleted by a join: an
// end of the block passes to its neighbour inside the block, and a block
// of that line alone is no longer marked. Repaints nothing.
void BlockLineRemoved(HANDLE line);
