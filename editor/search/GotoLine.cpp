// SPDX-License-Identifier: MIT
// Goto Line: the dialog "GotoBox" asks for a line number, counted from 1;
// the caret goes to that line and keeps its column, so it may stand beyond
// the end of its new line. The dialog has no buttons: Enter is OK and
// Escape is Cancel.
#include "EditorState.h"
#include "resources/DialogIds.h"
#include "search/Search.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

// OK: a number from 0 to the last line's ends the dialog (0 moves
// nothing); anything else (no number, a sign, a word, a number beyond the
// last line or of 32,768 and more) beeps and keeps it open.
void AcceptLineNumber(HWND dialog) {
    BOOL valid = FALSE;
    editor.search.gotoLine =
        static_cast<SHORT>(GetDlgItemInt(dialog, ID_LINE_NUMBER, &valid, FALSE));
    if (!valid || editor.search.gotoLine > editor.document.lineCount || editor.search.gotoLine < 0)
        MessageBeep(0);
    else
        EndDialog(dialog, IDOK);
}

}  // namespace

void GotoCommand() {
    FARPROC instance =
        MakeProcInstance(reinterpret_cast<FARPROC>(GOTODLGPROC), editor.frame.appInstance);
    SHORT result =
        DialogBox(editor.frame.appInstance, "GotoBox", editor.frame.mainWindow, instance);
    if (result == IDOK && editor.search.gotoLine > 0) {
        SeekLine(static_cast<SHORT>(editor.search.gotoLine - 1));
        CenterCaretLine();
    }
    FreeProcInstance(instance);
}

BOOL GOTODLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemInt(dialog, ID_LINE_NUMBER, static_cast<WORD>(editor.document.lineCount),
                          FALSE);
            return 1;
        case WM_COMMAND:
            if (wParam == IDOK) {
                AcceptLineNumber(dialog);
                return 1;
            }
            if (wParam == IDCANCEL) {
                EndDialog(dialog, -1);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}
