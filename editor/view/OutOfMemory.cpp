// SPDX-License-Identifier: MIT
// The one report of a memory shortage.
#include <cstdio>

#include "EditorState.h"
#include "view/View.h"

void ReportOutOfMemory(LPCSTR operation) {
    char caption[64];
    std::snprintf(caption, sizeof caption, "Tamsa Edit - %s()", operation);
    // A box that cannot be made for want of memory leaves the beep.
    if (!MessageBox(editor.frame.mainWindow, "Out of Memory", caption, MB_ICONEXCLAMATION))
        MessageBeep(0);
}
