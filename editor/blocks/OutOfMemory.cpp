// SPDX-License-Identifier: MIT
#include "EditorState.h"
#include "blocks/BlocksInternal.h"

void ShowOutOfMemory(LPCSTR caption) {
    // A box that cannot be made for want of memory leaves the beep.
    if (!MessageBox(editor.mainWindow, "Out of Memory", caption, MB_ICONEXCLAMATION))
        MessageBeep(0);
}
