// SPDX-License-Identifier: MIT
// The File Save dialog: a name field beside the current directory.
//
// OK takes the typed name (a bare name or a path). A name that is an
// existing directory is moved into, the dialog staying open. Otherwise the
// default extension is added when the name's last part has no "." (the
// file layer finds an existing notes.txt or NOTES.TXT for "notes.TXT"); a
// name typed whole is taken exactly as typed (NOTES.DOC beside notes.doc
// is a new file); a file that exists already is replaced only when the user says so (the
// document's own file, under Save As, without asking); and the name is
// accepted when the file can be opened for writing or, when there is no
// such file, can be created. A name that cannot be parsed and a pattern
// are answered with a beep; a file that can be neither written nor created
// (a read-only one, one in a directory that is missing or closed to us)
// with a message giving the reason. The dialog stays as it was.
#include <cstdio>

#include "EditorState.h"
#include "files/FileDialogs.h"
#include "files/FileDialogsInternal.h"
#include "files/FileProblems.h"

namespace {

// The path (the host's bytes) a save may replace without asking; empty
// for none.
char dialogQuietPath[OFS_MAXPATHNAME];

enum Writable { WRITABLE_EXISTING, WRITABLE_NEW, NOT_WRITABLE };

// The file the name reaches is there and writable, or was missing and can
// be made: it is made, empty, and removed again, so that a save that then
// fails leaves no empty file of the new name behind. A file that exists is
// never touched, whatever stopped it from being written. Otherwise the
// reason is reported. `exact`: the name is the path the record holds, as
// parsed; otherwise the name's last part may reach a file whose name
// differs from it in case.
Writable MakeWritable(HWND dialog, BOOL exact) {
    const WORD reopen = exact ? OF_REOPEN : 0;
    if (OpenFile(dialogName, dialogFileInfo, OF_EXIST | OF_WRITE | reopen) != HFILE_ERROR)
        return WRITABLE_EXISTING;
    if (dialogFileInfo->nErrCode == kFileNotFound &&
        OpenFile(dialogName, dialogFileInfo, OF_EXIST | OF_CREATE | reopen) != HFILE_ERROR) {
        OFSTRUCT made;  // dialogFileInfo keeps the tested file's record
        OpenFile(dialogName, &made, OF_DELETE);
        return WRITABLE_NEW;
    }
    ReportDialogFileProblem(dialog, "Could not save");
    return NOT_WRITABLE;
}

// The existing file the record names, unless it is the one that may be
// replaced quietly, is replaced only when the user says Yes: No is the
// default, so an Enter pressed twice keeps the file.
BOOL MayReplace(HWND dialog) {
    LPCSTR path = dialogFileInfo->szPathName;
    if (dialogQuietPath[0] && lstrcmp(path, dialogQuietPath) == 0) return TRUE;
    static char name[OFS_MAXPATHNAME];
    static char question[OFS_MAXPATHNAME + 32];
    CopyBareName(name, path, sizeof name);
    std::snprintf(question, sizeof question, "Replace existing file: %s", name);
    return MessageBox(dialog, question, editor.frame.appName,
                      MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

// A typed name that is an existing directory is moved into and shown beside
// the field, which offers the initial name again. FALSE for any other name.
BOOL EnterTypedDirectory(HWND dialog) {
    if (FindChar(dialogName, '*') || FindChar(dialogName, '?')) return FALSE;
    static char directory[2 * OFS_MAXPATHNAME];
    CopyText(directory, dialogName, OFS_MAXPATHNAME);
    if (directory[lstrlen(directory) - 1] != '/') lstrcat(directory, "/");
    if (!DlgDirList(dialog, directory, 0, ID_FILE_DIRECTORY, 0)) return FALSE;
    ShowNameSelected(dialog, dialogPattern);
    return TRUE;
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
    if (length < 0 || EnterTypedDirectory(dialog)) return;
    if (NamesNoFile() || OpenFile(dialogName, dialogFileInfo, OF_PARSE) == HFILE_ERROR) {
        MessageBeep(0);
        return;
    }
    LPCSTR path = dialogFileInfo->szPathName;
    LPCSTR slash = FindLastChar(path, '/');
    // Only a name given the default extension is matched apart from case.
    BOOL extended = !FindChar(slash ? slash + 1 : path, '.');
    if (extended) lstrcat(dialogName, dialogExtension);
    Writable writable = MakeWritable(dialog, !extended);
    if (writable == NOT_WRITABLE) return;
    if (writable == WRITABLE_EXISTING && !MayReplace(dialog)) {
        ShowNameSelected(dialog, dialogName);  // for another name
        return;
    }
    TakeBareName();
    EndDialog(dialog, 1);
}

}  // namespace

SHORT FileSaveDialog(HANDLE instance, HWND owner, LPCSTR initialName, LPCSTR extension, LPSTR name,
                     OFSTRUCT *record, LPCSTR quietPath) {
    CopyText(dialogQuietPath, quietPath ? quietPath : "", sizeof dialogQuietPath);
    CopyText(dialogPattern, initialName, sizeof dialogPattern);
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
            DlgDirList(dialog, here, 0, ID_FILE_DIRECTORY, 0);
            StartNameField(dialog, dialogPattern);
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
                case ID_FILE_NAME:
                    if (HIWORD(lParam) == EN_CHANGE) EnableDefaultButton(dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
