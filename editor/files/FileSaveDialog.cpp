// The File Save dialog: a name field beside the current directory.
//
// OK takes the typed name (a bare name or a path), adds the default
// extension when the name's last part has no ".", and accepts it when the
// file can be opened for writing or, when there is no such file, can be
// created. A name that cannot be parsed, a directory and a pattern are
// answered with a beep; a file that can be neither written nor created (a
// read-only one, one in a directory that is missing or closed to us) with a
// message giving the reason. The dialog stays as it was.
#include "files/FileDialogs.h"
#include "files/FileDialogsInternal.h"

namespace {

// The file the name reaches is there and writable, or was missing and has
// just been made, empty. Only a file that is not found is created: a file
// that exists is never touched, whatever stopped it from being written.
// Otherwise the reason is reported.
BOOL MakeWritable(HWND dialog) {
    if (OpenFile(dialogName, dialogFileInfo, OF_EXIST | OF_WRITE) != HFILE_ERROR) return TRUE;
    const WORD kFileNotFound = 2;
    if (dialogFileInfo->nErrCode == kFileNotFound &&
        OpenFile(dialogName, dialogFileInfo, OF_EXIST | OF_CREATE) != HFILE_ERROR)
        return TRUE;
    ReportDialogFileProblem(dialog, "Could not save");
    return FALSE;
}

// The typed name cannot be a file to save: it ends in a directory
// ("docs/", ".", "..") or is a pattern, which names no one file.
BOOL NamesNoFile(void) {
    LPCSTR slash = FindLastChar(dialogName, '/');
    LPCSTR last = slash ? slash + 1 : dialogName;
    return *last == '\0' || lstrcmp(last, ".") == 0 || lstrcmp(last, "..") == 0 ||
           FindChar(dialogName, '*') || FindChar(dialogName, '?');
}

void SaveTypedName(HWND dialog) {
    SHORT length = ReadNameField(dialog);
    if (length < 0) return;
    if (NamesNoFile() || OpenFile(dialogName, dialogFileInfo, OF_PARSE) == HFILE_ERROR) {
        MessageBeep(0);
        return;
    }
    LPCSTR path = dialogFileInfo->szPathName;
    LPCSTR slash = FindLastChar(path, '/');
    if (!FindChar(slash ? slash + 1 : path, '.')) lstrcat(dialogName, dialogExtension);
    if (!MakeWritable(dialog)) return;
    TakeBareName();
    EndDialog(dialog, 1);
}

}  // namespace

SHORT FileSaveDialog(HANDLE instance, HWND owner, LPCSTR initialName, LPCSTR extension, LPSTR name,
                     OFSTRUCT *record) {
    CopyText(dialogSpec, initialName, sizeof dialogSpec);
    CopyText(dialogExtension, extension, sizeof dialogExtension);
    dialogFileInfo = record;
    return RunFileDialog(instance, owner, "FileSave", reinterpret_cast<FARPROC>(FILESAVEDLGPROC),
                         name);
}

BOOL FILESAVEDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // Only the current directory is shown. The listing is asked for
            // all files, not for the initial name, which would move into a
            // directory that happens to bear the document's name.
            char here[] = "*.*";
            DlgDirList(dialog, here, 0, kDirectoryText, 0);
            StartNameField(dialog, dialogSpec);
            return TRUE;
        }
        case WM_COMMAND:
            switch (wParam) {
                case IDOK:
                    SaveTypedName(dialog);
                    return TRUE;
                case IDCANCEL:
                    EndDialog(dialog, 0);
                    return TRUE;
                case kNameField:
                    if (HIWORD(lParam) == EN_CHANGE) EnableDefaultButton(dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
