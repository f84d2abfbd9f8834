// SPDX-License-Identifier: MIT
// The dialogs "FIND" and "CHANGE": the text to look for, in "CHANGE" also
// its replacement, and the check boxes "Global" and "Ignore Case", which
// both dialogs share. The check boxes are plain ones: the procedure flips
// the flag and the mark itself.
//
// "CHANGE" also has "Change All", which ends it as OK does but with
// its own id. OK with an empty field beeps and keeps the dialog open. Cancel puts back
// the texts and flags the dialog opened with, a refused OK's emptied text
// included, so that a cancelled dialog has changed nothing.
#include "EditorState.h"
#include "resources/DialogIds.h"
#include "search/Search.h"

namespace {

// What the search fields held when the dialog opened.
struct SearchFields {
    char findText[kSearchTextChars + 1];
    char changeText[kSearchTextChars + 1];
    SHORT searchFromTop;
    SHORT ignoreCase;
};
SearchFields atOpen;

void KeepFieldsAtOpen() {
    lstrcpy(atOpen.findText, editor.search.findText);
    lstrcpy(atOpen.changeText, editor.search.changeText);
    atOpen.searchFromTop = editor.search.searchFromTop;
    atOpen.ignoreCase = editor.search.ignoreCase;
}

void RestoreFieldsAtOpen() {
    lstrcpy(editor.search.findText, atOpen.findText);
    lstrcpy(editor.search.changeText, atOpen.changeText);
    editor.search.searchFromTop = atOpen.searchFromTop;
    editor.search.ignoreCase = atOpen.ignoreCase;
}

// Shows a text in its field, which takes no more than the text can hold.
void ShowField(HWND dialog, SHORT id, const char *text) {
    if (text[0]) SetDlgItemText(dialog, id, text);
    SendDlgItemMessage(dialog, id, EM_LIMITTEXT, kSearchTextChars, 0);
}

BOOL OpenSearchDialog(HWND dialog, BOOL withChange) {
    KeepFieldsAtOpen();
    CheckDlgButton(dialog, ID_GLOBAL, editor.search.searchFromTop);
    CheckDlgButton(dialog, ID_IGNORE_CASE, editor.search.ignoreCase);
    ShowField(dialog, ID_FIND_TEXT, editor.search.findText);
    if (withChange) ShowField(dialog, ID_CHANGE_TEXT, editor.search.changeText);
    return 1;
}

void ToggleBox(HWND dialog, SHORT id, SHORT *flag) {
    *flag = *flag ? 0 : 1;
    CheckDlgButton(dialog, id, *flag);
}

// OK and Change All: the fields are read; the dialog ends, with the
// button's id, only when none is empty.
void AcceptSearchDialog(HWND dialog, BOOL withChange, SHORT button) {
    GetDlgItemText(dialog, ID_FIND_TEXT, editor.search.findText, sizeof editor.search.findText);
    BOOL empty = editor.search.findText[0] == 0;
    if (withChange) {
        GetDlgItemText(dialog, ID_CHANGE_TEXT, editor.search.changeText,
                       sizeof editor.search.changeText);
        empty = empty || editor.search.changeText[0] == 0;
    }
    if (empty)
        MessageBeep(0);
    else
        EndDialog(dialog, button);
}

BOOL SearchDialogCommand(HWND dialog, WORD id, BOOL withChange) {
    switch (id) {
        case IDOK:
            AcceptSearchDialog(dialog, withChange, IDOK);
            return 1;
        case ID_CHANGE_ALL:
            if (!withChange) return 0;
            AcceptSearchDialog(dialog, withChange, ID_CHANGE_ALL);
            return 1;
        case IDCANCEL:
            RestoreFieldsAtOpen();
            EndDialog(dialog, IDCANCEL);
            return 1;
        case ID_GLOBAL:
            ToggleBox(dialog, ID_GLOBAL, &editor.search.searchFromTop);
            return 1;
        case ID_IGNORE_CASE:
            ToggleBox(dialog, ID_IGNORE_CASE, &editor.search.ignoreCase);
            return 1;
        default:
            return 0;
    }
}

BOOL SearchDialogProc(HWND dialog, WORD message, WPARAM wParam, BOOL withChange) {
    switch (message) {
        case WM_INITDIALOG:
            return OpenSearchDialog(dialog, withChange);
        case WM_COMMAND:
            return SearchDialogCommand(dialog, wParam, withChange);
        default:
            return 0;
    }
}

}  // namespace

BOOL FINDDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM) {
    return SearchDialogProc(dialog, message, wParam, FALSE);
}

BOOL CHANGEDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM) {
    return SearchDialogProc(dialog, message, wParam, TRUE);
}
