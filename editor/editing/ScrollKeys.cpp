// SPDX-License-Identifier: MIT
// The keys that move through the scroll bars' handlers, so that the
// keyboard and the bars share one implementation. Each sends its scroll
// message, which is handled completely before the key handler returns.
#include "EditorState.h"
#include "editing/Editing.h"

void GoLineStart(WORD) {
    SendMessage(editor.mainWindow, WM_HSCROLL, SB_TOP, 0);
}
void GoLineEnd(WORD) {
    SendMessage(editor.mainWindow, WM_HSCROLL, SB_BOTTOM, 0);
}
void GoDocumentStart(WORD) {
    SendMessage(editor.mainWindow, WM_VSCROLL, SB_TOP, 0);
}
void GoDocumentEnd(WORD) {
    SendMessage(editor.mainWindow, WM_VSCROLL, SB_BOTTOM, 0);
}
void PageUp(WORD) {
    SendMessage(editor.mainWindow, WM_VSCROLL, SB_PAGEUP, 0);
}
void PageDown(WORD) {
    SendMessage(editor.mainWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
}
