// SPDX-License-Identifier: MIT
// The PRINT dialog's procedure and the abort procedure that keeps messages
// flowing while the printer works, so that its Cancel can be pressed.
#include "EditorState.h"
#include "print/Print.h"

BOOL PRINTDLGPROC(HWND dialog, WORD message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
            return 1;
        case WM_COMMAND:
            // Cancel, Enter or Escape: the job ends at the next abort check.
            editor.print.printCancelled = 1;
            EnableWindow(editor.frame.mainWindow, TRUE);
            DestroyWindow(dialog);
            editor.print.printDialog = 0;
            return 1;
        default:
            return 0;
    }
}

BOOL ABORTPROC(HDC, SHORT) {
    MSG message;
    while (!editor.print.printCancelled && PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
        if (editor.print.printDialog && IsDialogMessage(editor.print.printDialog, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return editor.print.printCancelled ? 0 : 1;
}
