// SPDX-License-Identifier: MIT
// The dialogs "FIND" and "CHANGE": the text to look for (field 401), in
// "CHANGE" also its replacement (402), and the check boxes "Global" (403)
// and "Ignore Case" (404), which both dialogs share. The check boxes are
// plain ones: the procedure flips the flag and the mark itself.
//
// "CHANGE" also has "Change All" (405), which ends it as OK does but with
// its own id. OK with an empty field beeps and keeps the dialog open. Cancel puts back
// the texts and flags the dialog opened with, a refused OK's emptied text
// included, so that a cancelled dialog has changed nothing.
#include "EditorState.h"
#include "search/Search.h"

namespace {

enum : SHORT { kFindField = 401, kChangeField = 402, kGlobalBox = 403, kIgnoreCaseBox = 404 };

// What the search fields held when the dialog opened.
struct SearchFields {
    char findText[kSearchTextChars + 1];
    char changeText[kSearchTextChars + 1];
    SHORT searchFromTop;
    SHORT ignoreCase;
};
SearchFields atOpen;

void KeepFieldsAtOpen() {
    lstrcpy(atOpen.findText, editor.findText);
    lstrcpy(atOpen.changeText, editor.changeText);
    atOpen.searchFromTop = editor.searchFromTop;
    atOpen.ignoreCase = editor.ignoreCase;
}

void RestoreFieldsAtOpen() {
    lstrcpy(editor.findText, atOpen.findText);
    lstrcpy(editor.changeText, atOpen.changeText);
    editor.searchFromTop = atOpen.searchFromTop;
    editor.ignoreCase = atOpen.ignoreCase;
}

// Shows a text in its field, which takes no more than the text can hold.
void ShowField(HWND dialog, SHORT id, const char *text) {
    if (text[0]) SetDlgItemText(dialog, id, text);
    SendDlgItemMessage(dialog, id, EM_LIMITTEXT, kSearchTextChars, 0);
}

BOOL OpenSearchDialog(HWND dialog, BOOL withChange) {
    KeepFieldsAtOpen();
    CheckDlgButton(dialog, kGlobalBox, editor.searchFromTop);
    CheckDlgButton(dialog, kIgnoreCaseBox, editor.ignoreCase);
    ShowField(dialog, kFindField, editor.findText);
    if (withChange) ShowField(dialog, kChangeField, editor.changeText);
    return 1;
}

void ToggleBox(HWND dialog, SHORT id, SHORT *flag) {
    *flag = *flag ? 0 : 1;
    CheckDlgButton(dialog, id, *flag);
}

// OK and Change All: the fields are read; the dialog ends, with the
// button's id, only when none is empty.
void AcceptSearchDialog(HWND dialog, BOOL withChange, SHORT button) {
    GetDlgItemText(dialog, kFindField, editor.findText, sizeof editor.findText);
    BOOL empty = editor.findText[0] == 0;
    if (withChange) {
        GetDlgItemText(dialog, kChangeField, editor.changeText, sizeof editor.changeText);
        empty = empty || editor.changeText[0] == 0;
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
        case kChangeAllButton:
            if (!withChange) return 0;
            AcceptSearchDialog(dialog, withChange, kChangeAllButton);
            return 1;
        case IDCANCEL:
            RestoreFieldsAtOpen();
            EndDialog(dialog, IDCANCEL);
            return 1;
        case kGlobalBox:
            ToggleBox(dialog, kGlobalBox, &editor.searchFromTop);
            return 1;
        case kIgnoreCaseBox:
            ToggleBox(dialog, kIgnoreCaseBox, &editor.ignoreCase);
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
