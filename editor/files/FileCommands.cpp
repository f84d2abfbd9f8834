// SPDX-License-Identifier: MIT
// The document commands: the save prompt, New, Open, Save and Save As, and
// the file named on the command line, which is opened as Open opens one.
//
// Sections: the file identity and reading the chosen file; the save
// prompt; New; Open and the start-up file; Save and Save As.
//
// Open reads the chosen file before it discards the document, its lines
// apart from the document's, and finds its form as it reads; only then is
// the document reset and the lines put in its place. A file that is
// refused (NUL bytes, too many lines, a line too long) or cannot be read
// leaves the current document as it was. Lines that memory has no room
// for beside the document are counted, and read once the document is
// gone, so a file as large as the handles allow opens over any document.
// A file whose first line ends or characters misled that pass is examined
// instead and read once the document is reset. Should the reading after
// the reset fail (the file changed since, or memory ran out part way),
// what was read stays as a document without a name: a later Save cannot
// write it over the file.
#include "files/FileCommands.h"

#include <cstdio>
#include <cstring>

#include "EditorState.h"
#include "files/FileCommandsInternal.h"
#include "files/FileDialogs.h"
#include "files/FileProblems.h"
#include "files/Recovery.h"
#include "frame/Frame.h"
#include "text/History.h"
#include "text/LineList.h"
#include "text/LineRun.h"
#include "view/View.h"

namespace {

// The current document may go: it is unmodified, or the user saved it or
// let it go.
BOOL MayDiscard(HWND window) {
    SHORT answer = IDNO;
    if (editor.document.modified)
        answer = PromptSave(window, editor.frame.appName, editor.file.fileName);
    return answer != IDCANCEL;
}

// The document has no file: a refused or unreadable file leaves none.
void ClearFileIdentity(void) {
    lstrcpy(editor.file.fileName, NO_FILE_NAME);
    editor.file.fileInfo.szPathName[0] = '\0';
    editor.file.lfLines = 0;
    editor.file.textKind = TEXT_BYTES;
    editor.file.fileStamped = 0;
}

// What was read stays, but not as the file: without a name.
void DropFileName(HWND window, TextFileResult result) {
    static char reported[OFS_MAXPATHNAME];
    lstrcpy(reported, ChosenPathText());
    ClearFileIdentity();
    SetDocumentTitle(window);
    ReportReadFailure(result, reported);
}

// The chosen file, taken before the document is touched: read in one
// pass (but for the lines from restAt on, when memory was too short
// beside the document), or examined (a reading that took a wrong turn)
// and read once the document is reset.
struct ChosenFile {
    TextFileInfo info;  // its form and lines
    LineRun run;        // its lines read, when `read`
    BOOL read;
    DWORD restAt;     // where the lines the run lacks start in the file
    FILESTAMP stamp;  // the file as it was before it was read
    BOOL stamped;
};

// Takes the chosen file; FALSE, reported, when it is refused, leaving
// nothing of it.
BOOL TakeChosenFile(ChosenFile *chosen) {
    *chosen = ChosenFile{};
    // A change once the reading has started is another program's.
    chosen->stamped = editor.file.fileInfo.szPathName[0] &&
                      GetFileStamp(editor.file.fileInfo.szPathName, &chosen->stamp);
    OFSTRUCT record = editor.file.fileInfo;
    TextFileRoom room = RoomForFile(TRUE);
    chosen->read = FileReadWhole(ChosenName(), &record, &room, &chosen->run, &chosen->restAt,
                                 &chosen->info);
    return chosen->read || ExamineChosenFile(&room, &chosen->info);
}

// A chosen file that will not become the document.
void DropChosenFile(ChosenFile *chosen) {
    if (chosen->read) FreeLineRun(&chosen->run);
    chosen->read = FALSE;
}

// Puts the chosen file's lines into the reset document, reading them now
// when they were only examined. Its empty line goes first, making room for
// one line more of the file; lineCount follows the list whatever happens.
// A file not read whole leaves the document without a name, reported.
void ReadChosenFile(HWND window, ChosenFile *chosen) {
    if (!editor.document.headNode) {  // the reset found no memory for a document
        DropChosenFile(chosen);
        DropFileName(window, TEXTFILE_NO_MEMORY);
        return;
    }
    DeleteLine(editor.document.currentLine);  // no line now: lineCount 0, currentLine tailNode
    TextFileInfo info = chosen->info;
    OFSTRUCT record = editor.file.fileInfo;
    const SHORT form = TextFormOf(&chosen->info);
    // The lines read are counted in lineCount.
    if (!chosen->read) {
        (void)FileRead(ChosenName(), &record, editor.document.headNode, editor.document.tailNode,
                       kMaxDocumentLines, form, &info);
    } else {
        LinkLineRunBetween(&chosen->run, editor.document.headNode, editor.document.tailNode);
        const SHORT room = static_cast<SHORT>(kMaxDocumentLines - editor.document.lineCount);
        if (chosen->run.count < chosen->info.lines)  // the rest, now that there is room
            (void)FileReadAt(ChosenName(), &record, chosen->restAt,
                             NodeBefore(editor.document.tailNode), editor.document.tailNode, room,
                             form, &info);
    }
    editor.document.currentLine = NodeAfter(editor.document.headNode);
    editor.document.currentIndex = 0;
    if (info.result == TEXTFILE_OK) {
        editor.file.lfLines = info.lfLines;
        editor.file.textKind = chosen->info.kind;
    } else {
        DropFileName(window, info.result);
    }
}

// A file of UTF-8 with characters the ANSI set lacks is shown as its bytes:
// the user is told once, over the document, that nothing of it is lost.
void NoticeRawUtf8(void) {
    static char text[OFS_MAXPATHNAME + 96];
    std::snprintf(text, sizeof text,
                  "%s is shown byte by byte: it holds characters this editor cannot show; "
                  "they are kept as they are",
                  editor.file.fileName);
    MessageBox(editor.frame.mainWindow, text, editor.frame.appName, MB_ICONASTERISK | MB_OK);
}

// The chosen file, taken, becomes the document.
void LoadChosenFile(HWND window, ChosenFile *chosen) {
    ResetDocument(window);  // titled with the new name
    editor.file.fileStamp = chosen->stamp;
    editor.file.fileStamped = chosen->stamped;
    ReadChosenFile(window, chosen);
    ShowWholeDocument();
    editor.document.modified = 0;
    if (editor.file.textKind == TEXT_RAW_UTF8) NoticeRawUtf8();
}

// The document's directory becomes the current one, as the Open dialog
// leaves it, so that Save As and Open start beside the file; FALSE, reported,
// when it cannot be entered (a Save As would otherwise write elsewhere).
BOOL EnterDocumentDirectory(void) {
    static char directory[OFS_MAXPATHNAME];
    lstrcpy(directory, editor.file.fileInfo.szPathName);
    char *slash = std::strrchr(directory, '/');
    if (!slash) return TRUE;  // a full path always holds one
    slash[slash == directory ? 1 : 0] = '\0';
    if (SetCurrentDirectory(directory)) return TRUE;
    DWORD error = GetLastFileError();
    lstrcpy(directory, ChosenPathText());
    ReportFileProblem(editor.frame.mainWindow, "Could not enter the directory of", directory,
                      error);
    return FALSE;
}

// A name in the host's bytes (a path or a bare name) as a record of its
// full path, the file's physical path when one is there; *missing when no
// file has that name. FALSE, reported, for a name longer than any path the
// dialogs hand back.
BOOL RecordHostName(LPCSTR hostName, OFSTRUCT *record, BOOL *missing) {
    *record = OFSTRUCT{};
    BOOL named = lstrlen(hostName) < OFS_MAXPATHNAME;
    if (named) {
        lstrcpy(record->szPathName, hostName);
        named = OpenFile(nullptr, record, OF_PARSE | OF_REOPEN) != HFILE_ERROR;
    }
    if (!named) {
        static char shown[OFS_MAXPATHNAME];
        CopyBareName(shown, hostName, sizeof shown);
        ReportReadFailure(TEXTFILE_CANNOT_OPEN, shown);
        return FALSE;
    }
    OFSTRUCT found = *record;
    *missing = OpenFile(nullptr, &found, OF_EXIST | OF_REOPEN) == HFILE_ERROR &&
               found.nErrCode == kFileNotFound;
    if (!*missing) *record = found;
    return TRUE;
}

// The document named after a host name (RecordHostName): its record and its
// bare name. FALSE, reported, leaves both as they were.
BOOL NameDocumentAfter(LPCSTR hostName, BOOL *missing) {
    OFSTRUCT record;
    if (!RecordHostName(hostName, &record, missing)) return FALSE;
    editor.file.fileInfo = record;
    CopyBareName(editor.file.fileName, editor.file.fileInfo.szPathName,
                 sizeof editor.file.fileName);
    return TRUE;
}

// The recovered document's directory becomes the current one, as the
// file's would; one that cannot be entered leaves it without a name.
// The chosen file taken and made the document under the hourglass; a file
// refused (reported) leaves the document as it was, its identity given
// back. FALSE then.
BOOL LoadOrGiveBack(HWND window, const FileIdentity *kept) {
    SetCursor(editor.frame.busyCursor);
    ChosenFile chosen;
    BOOL taken = TakeChosenFile(&chosen);
    if (taken)
        LoadChosenFile(window, &chosen);
    else
        GiveBackIdentity(kept);
    SetCursor(editor.frame.normalCursor);
    return taken;
}

void EnterRecoveredDirectory(HWND window) {
    if (EnterDocumentDirectory()) return;
    ClearFileIdentity();
    SetDocumentTitle(window);
}

}  // namespace

void BuildTitleText(void) {
    lstrcpy(editor.file.titleText, TITLE_PREFIX);
    lstrcat(editor.file.titleText, editor.file.fileName);
}

void SetDocumentTitle(HWND window) {
    BuildTitleText();
    SetWindowText(window, editor.file.titleText);
}

SHORT PromptSave(HWND window, LPCSTR caption, LPCSTR name) {
    // An empty name, which no document has, is asked about as "(NoFile)".
    static const char kEmptyName[] = "(NoFile)";
    static char text[OFS_MAXPATHNAME + 32];  // the question, then a whole name
    std::snprintf(text, sizeof text, "Save current changes: %s", *name ? name : kEmptyName);
    SHORT answer = MessageBox(0, text, caption, MB_ICONQUESTION | MB_YESNOCANCEL);
    if (answer == IDYES) {
        SetCursor(editor.frame.busyCursor);
        SaveCommand(window);
        SetCursor(editor.frame.normalCursor);
        // Still modified: the Save As dialog was cancelled or the write
        // failed (and was reported); the document must stay.
        return editor.document.modified ? IDCANCEL : IDYES;
    }
    return answer == IDNO ? IDNO : IDCANCEL;
}

void NewDocument(HWND window) {
    if (!MayDiscard(window)) return;
    ClearFileIdentity();
    ResetDocument(window);
    ShowWholeDocument();
    editor.document.modified = 0;
}

void OpenDocument(HWND window) {
    if (!MayDiscard(window)) return;
    FileIdentity kept;
    KeepIdentity(&kept);
    if (FileOpenDialog(editor.frame.appInstance, window, "*.*", ".TXT", DDL_DRIVES | DDL_DIRECTORY,
                       editor.file.fileName, &editor.file.fileInfo) != 1) {
        GiveBackIdentity(&kept);
        return;
    }
    SHORT offered = OfferRecoveryCopy(window);
    if (offered == RECOVERY_CANCELLED) GiveBackIdentity(&kept);
    if (offered != RECOVERY_OPEN_FILE) return;
    LoadOrGiveBack(window, &kept);
}

void OpenStartupFile(HWND window, LPCSTR hostName) {
    if (!hostName || !*hostName) {
        OfferRecoveryCopy(window);  // the copy of a document without a name
        return;
    }
    BOOL missing = FALSE;
    if (!NameDocumentAfter(hostName, &missing)) return;
    SHORT offered = OfferRecoveryCopy(window);  // before the hourglass: it may ask
    SetCursor(editor.frame.busyCursor);
    ChosenFile chosen{};
    if (offered == RECOVERY_CANCELLED) {
        ClearFileIdentity();
    } else if (offered == RECOVERY_RECOVERED) {
        EnterRecoveredDirectory(window);
    } else if (!missing && !TakeChosenFile(&chosen)) {
        ClearFileIdentity();
    } else if (!EnterDocumentDirectory()) {
        DropChosenFile(&chosen);
        ClearFileIdentity();
    } else if (missing) {
        SetDocumentTitle(window);  // an empty document, created by its first Save; no stamp
    } else {
        LoadChosenFile(window, &chosen);
    }
    SetCursor(editor.frame.normalCursor);
}

void OpenDroppedFile(HWND window, LPCSTR hostPath) {
    if (!MayDiscard(window)) return;
    FileIdentity kept;
    KeepIdentity(&kept);
    BOOL missing = FALSE;
    if (!NameDocumentAfter(hostPath, &missing)) return;
    SHORT offered = OfferRecoveryCopy(window);
    if (offered == RECOVERY_CANCELLED) GiveBackIdentity(&kept);
    if (offered == RECOVERY_RECOVERED) EnterDocumentDirectory();
    if (offered != RECOVERY_OPEN_FILE) return;
    // A file gone since the drop is reported by the examination.
    if (LoadOrGiveBack(window, &kept))
        EnterDocumentDirectory();  // reported when it cannot be entered; the file stays open
}

namespace {

// Writes the document to the chosen file, first asking, when it is the
// document's own file (askIfChanged), whether to replace another
// program's change. A No saves nothing and reports nothing.
BOOL WriteDocument(BOOL askIfChanged) {
    if (askIfChanged && !MayReplaceDocumentFile()) return FALSE;
    SetCursor(editor.frame.busyCursor);
    BOOL saved =
        WriteChosenFile(editor.document.headNode, editor.document.tailNode, &editor.file.lfLines);
    if (saved) {
        HistoryDocumentSaved();
        StampDocumentFile();
        DropRecoveryCopy(editor.frame.mainWindow);
    }
    SetCursor(editor.frame.normalCursor);
    return saved;
}

}  // namespace

BOOL SaveDocument(void) {
    return WriteDocument(TRUE);
}

void SaveCommand(HWND window) {
    if (lstrcmp(editor.file.fileName, NO_FILE_NAME) != 0)
        SaveDocument();
    else
        SaveDocumentAs(window);
}

void SaveDocumentAs(HWND window) {
    FileIdentity kept;
    KeepIdentity(&kept);
    // The document's own file is written without the dialog's asking, as
    // Save writes it; another name is a file the document never read.
    if (FileSaveDialog(editor.frame.appInstance, window, editor.file.fileName, ".TXT",
                       editor.file.fileName, &editor.file.fileInfo, kept.record.szPathName) != 1 ||
        !WriteDocument(lstrcmp(editor.file.fileInfo.szPathName, kept.record.szPathName) == 0)) {
        GiveBackIdentity(&kept);  // not saved under the new name: it is not the document's
        return;
    }
    SetDocumentTitle(window);
}
