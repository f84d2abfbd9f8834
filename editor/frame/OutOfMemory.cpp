// The one report of a memory shortage.
#include <cstdio>

#include "EditorState.h"
#include "frame/Frame.h"

void ReportOutOfMemory(LPCSTR operation) {
    char caption[64];
    std::snprintf(caption, sizeof caption, "Tamsa Edit - %s()", operation);
    MessageBox(editor.mainWindow, "Out of Memory", caption, MB_ICONEXCLAMATION);
}
