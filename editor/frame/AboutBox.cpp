// SPDX-License-Identifier: MIT
// The About box: the program's name, what it is, and its icon.
#include "frame/Commands.h"

void ShowAboutBox(HANDLE instance, HWND owner) {
    FARPROC procedure = MakeProcInstance(reinterpret_cast<FARPROC>(ABOUTDLGPROC), instance);
    DialogBox(instance, "AboutBox", owner, procedure);
    FreeProcInstance(procedure);
}

BOOL ABOUTDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return 1;
        case WM_COMMAND:
            if (wParam != IDOK) return 0;
            EndDialog(dialog, 0);
            return 1;
        default:
            return 0;
    }
}
