// SPDX-License-Identifier: MIT
// The File Open dialog: a name field, the current directory and a list of
// the matching files, the subdirectories and the pseudo-drives.
//
// What Open does with the name typed: a name ending in "/" (a directory)
// gets the pattern; a name holding "*" or "?" is a pattern (perhaps
// behind a directory) that is listed and stays in force; a name that is a
// directory is moved into and listed with the pattern in force; any other
// name must be a file that exists, as typed or with the default extension.
// Anything else is answered with a beep, or with a message when the file is
// there but cannot be read; the dialog stays as it was.
#include "files/FileDialogs.h"
#include "files/FileDialogsInternal.h"
#include "files/FileProblems.h"

namespace {

// Lists the directory and pattern dialogName names and makes its pattern
// the one in force, shown in the name field; FALSE, with nothing changed,
// when it cannot be listed.
BOOL ListNamed(HWND dialog) {
    if (!DlgDirList(dialog, dialogName, ID_FILE_LIST, ID_FILE_DIRECTORY, dialogListFlags))
        return FALSE;
    CopyText(dialogPattern, dialogName, sizeof dialogPattern);
    ShowNameSelected(dialog, dialogPattern);
    return TRUE;
}

// dialogName (of `length` characters) as typed, then with the extension:
// TRUE when it names a file that can be read. A missing name beeps; a name
// that is there but cannot be read (no permission, a link to nothing, a
// pipe or a device) is reported with the reason.
BOOL FindTypedFile(HWND dialog, SHORT length) {
    dialogName[length] = '\0';
    if (OpenFile(dialogName, dialogFileInfo, OF_EXIST) != HFILE_ERROR) return TRUE;
    if (IsMissingName(GetLastFileError())) {
        lstrcat(dialogName, dialogExtension);
        if (OpenFile(dialogName, dialogFileInfo, OF_EXIST) != HFILE_ERROR) return TRUE;
    }
    if (IsMissingName(GetLastFileError()))
        MessageBeep(0);
    else
        ReportDialogFileProblem(dialog, "Could not read");
    return FALSE;
}

void OpenTypedName(HWND dialog) {
    SHORT length = ReadNameField(dialog);
    if (length < 0) return;
    // Every append fits: the text is at most a path, dialogPattern too.
    if (dialogName[length - 1] == '/') lstrcat(dialogName, dialogPattern);
    if (FindChar(dialogName, '*') || FindChar(dialogName, '?')) {
        if (!ListNamed(dialog)) MessageBeep(0);
        return;
    }
    lstrcat(dialogName, "/");
    lstrcat(dialogName, dialogPattern);
    if (ListNamed(dialog)) return;  // it was a directory
    if (!FindTypedFile(dialog, length)) return;
    TakeBareName();
    EndDialog(dialog, 1);
}

// The entry selected in the list, in dialogName: a file's name, or a
// directory's path followed by "/" and the pattern in force (TRUE).
BOOL SelectedEntry(HWND dialog) {
    if (!DlgDirSelect(dialog, dialogName, ID_FILE_LIST)) return FALSE;
    lstrcat(dialogName, dialogPattern);
    return TRUE;
}

void OnListNotice(HWND dialog, WORD code) {
    if (code == LBN_SELCHANGE) {
        SelectedEntry(dialog);
        SetDlgItemText(dialog, ID_FILE_NAME, dialogName);
    } else if (code == LBN_DBLCLK) {
        if (!SelectedEntry(dialog)) {  // a file: chosen as if typed
            SetDlgItemText(dialog, ID_FILE_NAME, dialogName);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
        } else if (!ListNamed(dialog)) {
            MessageBeep(0);  // a directory that cannot be entered
        }
    }
}

}  // namespace

SHORT FileOpenDialog(HANDLE instance, HWND owner, LPCSTR pattern, LPCSTR extension, WORD listFlags,
                     LPSTR name, OFSTRUCT *record) {
    CopyText(dialogPattern, pattern, sizeof dialogPattern);
    CopyText(dialogExtension, extension, sizeof dialogExtension);
    dialogListFlags = listFlags;
    dialogFileInfo = record;
    return RunFileDialog(instance, owner, "FileOpen", reinterpret_cast<FARPROC>(FILEOPENDLGPROC),
                         name);
}

BOOL FILEOPENDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // A directory that cannot be listed (the current one removed)
            // leaves the list empty; the user can type another.
            DlgDirList(dialog, dialogPattern, ID_FILE_LIST, ID_FILE_DIRECTORY, dialogListFlags);
            StartNameField(dialog, dialogPattern);
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDOK:
                    OpenTypedName(dialog);
                    return TRUE;
                case IDCANCEL:
                    EndDialog(dialog, 0);
                    return TRUE;
                case ID_FILE_NAME:
                    if (HIWORD(lParam) == EN_CHANGE) EnableDefaultButton(dialog);
                    return TRUE;
                case ID_FILE_LIST:
                    OnListNotice(dialog, HIWORD(lParam));
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
