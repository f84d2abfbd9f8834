// SPDX-License-Identifier: MIT
// The variables and steps the File Open and File Save dialogs share, and
// the character searches over names.
#include <cstring>

#include "files/FileDialogs.h"
#include "files/FileDialogsInternal.h"
#include "files/FileProblems.h"
#include "view/View.h"

char dialogPattern[OFS_MAXPATHNAME];
char dialogExtension[6];
char dialogName[2 * OFS_MAXPATHNAME];
WORD dialogListFlags;
OFSTRUCT *dialogFileInfo;

SHORT RunFileDialog(HANDLE instance, HWND owner, LPCSTR templateName, FARPROC procedure,
                    LPSTR name) {
    // The dialog is modal, so the procedure instance is needed until DialogBox returns and can be
    // freed right after it.
    FARPROC instanceProc = MakeProcInstance(procedure, instance);
    SHORT result = DialogBox(instance, templateName, owner, instanceProc);
    FreeProcInstance(instanceProc);
    if (result == -1) ReportOutOfMemory(templateName);  // the dialog could not be made
    CopyText(name, dialogName, OFS_MAXPATHNAME);
    // A dialog that could not be made (-1) becomes 0, so the caller treats it like a cancelled
    // one.
    return result == 1 ? 1 : 0;
}

LPSTR FindChar(LPCSTR text, char c) {
    for (LPCSTR p = text; *p; p = AnsiNext(p))
        if (*p == c) return const_cast<LPSTR>(p);
    return nullptr;
}

LPSTR FindLastChar(LPCSTR text, char c) {
    LPCSTR p = text + lstrlen(text);
    while (p > text) {
        // Stepping back before comparing skips the NUL at the start and still tests the first
        // character; empty text never enters the loop.
        p = AnsiPrev(text, p);
        if (*p == c) return const_cast<LPSTR>(p);
    }
    return nullptr;
}

void CopyText(LPSTR out, LPCSTR text, size_t size) {
    size_t n = std::strlen(text);
    // size must be at least 1. With size 6, a text of 8 bytes is cut to 5 and the NUL takes the
    // sixth.
    if (n >= size) n = size - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

SHORT ReadNameField(HWND dialog) {
    // The whole text, also when it was put there longer than one can type.
    GetDlgItemText(dialog, ID_FILE_NAME, dialogName, sizeof dialogName);
    SHORT length = static_cast<SHORT>(lstrlen(dialogName));
    // A caller may index length - 1, and can append "/" and dialogPattern: with M for
    // OFS_MAXPATHNAME, (M - 1) + 1 + (M - 1) and the NUL fill exactly 2 * M bytes.
    if (length == 0 || length > kDialogNameLimit) {
        MessageBeep(0);
        return -1;
    }
    return length;
}

void StartNameField(HWND dialog, LPCSTR text) {
    SendDlgItemMessage(dialog, ID_FILE_NAME, EM_LIMITTEXT, kDialogNameLimit, 0);
    SetDlgItemText(dialog, ID_FILE_NAME, text);
}

void ShowNameSelected(HWND dialog, LPCSTR text) {
    SetDlgItemText(dialog, ID_FILE_NAME, text);
    SendDlgItemMessage(dialog, ID_FILE_NAME, EM_SETSEL, 0, MAKELONG(0, -1));
}

void EnableDefaultButton(HWND dialog) {
    // Asking for the length alone leaves dialogName, the name being worked on, untouched.
    LONG length = SendDlgItemMessage(dialog, ID_FILE_NAME, WM_GETTEXTLENGTH, 0, 0);
    EnableWindow(GetDlgItem(dialog, IDOK), length > 0);
}

void CopyBareName(LPSTR out, LPCSTR path, size_t size) {
    LPCSTR slash = FindLastChar(path, '/');
    CopyText(out, slash ? slash + 1 : path, size);
    OemToAnsi(out, out);  // never longer than the host's bytes
}

void TakeBareName(void) {
    // Must run before EndDialog, since RunFileDialog hands dialogName to the caller once DialogBox
    // returns.
    CopyBareName(dialogName, dialogFileInfo->szPathName, sizeof dialogName);
}

void ReportDialogFileProblem(HWND dialog, LPCSTR what) {
    static char path[OFS_MAXPATHNAME];
    CopyText(path, dialogFileInfo->szPathName[0] ? dialogFileInfo->szPathName : dialogName,
             sizeof path);
    OemToAnsi(path, path);
    // The error is fetched only here, so no other file call may come between the failed one and
    // this report.
    ReportFileProblem(dialog, what, path, GetLastFileError());
}
