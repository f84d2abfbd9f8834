/*
 * Reports a memory shortage to the user, returning only once the box is dismissed.
 */
#include "EditorState.h"
#include "blocks/BlocksInternal.h"

void ShowOutOfMemory(LPCSTR caption) {
    MessageBox(editor.mainWindow, "Out of Memory", caption, MB_ICONEXCLAMATION);
}
