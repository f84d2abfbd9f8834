// SPDX-License-Identifier: MIT
// The keys that move through the scroll bars' handlers, so that the
// keyboard and the bars share one implementation.
#include "EditorState.h"
#include "editing/Editing.h"

void GoLineStart(WORD) {
    ScrollHorizontally(editor.frame.hScrollBar, SB_TOP, 0, 0);
}
void GoLineEnd(WORD) {
    ScrollHorizontally(editor.frame.hScrollBar, SB_BOTTOM, 0, 0);
}
void GoDocumentStart(WORD) {
    ScrollVertically(editor.frame.mainWindow, SB_TOP, 0, 0);
}
void GoDocumentEnd(WORD) {
    ScrollVertically(editor.frame.mainWindow, SB_BOTTOM, 0, 0);
}
void PageUp(WORD) {
    ScrollVertically(editor.frame.mainWindow, SB_PAGEUP, 0, 0);
}
void PageDown(WORD) {
    ScrollVertically(editor.frame.mainWindow, SB_PAGEDOWN, 0, 0);
}
