// SPDX-License-Identifier: MIT
// Recovery copies (files/Recovery.h): the timing, writing and removing
// this program's copy, and offering a copy a program left behind.
//
// Sections: writing this program's copy; the timing; offering a copy back.
#include "files/Recovery.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "EditorState.h"
#include "files/FileCommandsInternal.h"
#include "files/FileProblems.h"
#include "files/RecoveryCopy.h"
#include "files/TextFile.h"
#include "frame/Frame.h"
#include "text/History.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

// --- writing this program's copy ------------------------------------------

// What the copy being written holds and where it goes; filled before the
// child is made, so the child only writes.
RecoveryHeader job;
char jobPath[OFS_MAXPATHNAME];

BYTE WriteJob(void *) {
    return WriteRecoveryCopy(jobPath, &job, editor.document.headNode, editor.document.tailNode);
}

void RemoveFile(LPCSTR path) {
    OFSTRUCT record{};
    lstrcpy(record.szPathName, path);
    OpenFile(nullptr, &record, OF_DELETE | OF_REOPEN);
}

// One line on stderr for the first copy that fails: a box would stop the
// typing, and every later failure would say the same.
void NoteCopyResult(BYTE error) {
    if (error == 0) {
        editor.file.recoveryFailed = 0;
        return;
    }
    if (editor.file.recoveryFailed) return;
    editor.file.recoveryFailed = 1;
    std::fprintf(stderr, "tamsa-edit: could not keep a recovery copy of the document: %s (%s)\n",
                 jobPath[0] ? jobPath : "no state directory",
                 FileErrorReason(MAKELONG(0, error)));
}

// Fills the job for the document as it stands; FALSE, reported, when the
// copy has nowhere to go.
BOOL PrepareJob(void) {
    const char *document = editor.file.fileInfo.szPathName;
    if (!RecoveryCopyPath(document, GetCurrentProcessId(), jobPath, sizeof jobPath)) {
        jobPath[0] = '\0';
        BYTE error = static_cast<BYTE>(HIWORD(GetLastFileError()));
        NoteCopyResult(error ? error : ENOENT);
        return FALSE;
    }
    lstrcpy(job.path, document);
    job.lfLines = editor.file.lfLines;
    job.textKind = editor.file.textKind;
    job.onDisk = *document && GetFileStamp(document, &job.stamp);
    job.pid = GetCurrentProcessId();
    job.written = GetHostTime();
    // The document moved to another name (Save As, a failed read): the
    // copy under the old one is no longer this document's.
    if (editor.file.recoveryPath[0] && lstrcmp(editor.file.recoveryPath, jobPath) != 0)
        RemoveFile(editor.file.recoveryPath);
    lstrcpy(editor.file.recoveryPath, jobPath);
    return TRUE;
}

// Takes note of a child that ended; FALSE while it still runs.
BOOL CollectTask(BOOL wait) {
    if (!editor.file.recoveryTask) return TRUE;
    SHORT result = ChildTaskResult(editor.file.recoveryTask, wait);
    if (result < 0) return FALSE;
    editor.file.recoveryTask = 0;
    NoteCopyResult(static_cast<BYTE>(result > 255 ? EIO : result));
    return TRUE;
}

// Writes the copy in this process; TRUE when it was written.
BOOL WriteCopyHere(void) {
    if (!PrepareJob()) return FALSE;
    BYTE error = WriteJob(nullptr);
    NoteCopyResult(error);
    return error == 0;
}

// --- the timing -----------------------------------------------------------

// Whether moment a comes before b on the wrapping millisecond clock.
BOOL Before(DWORD a, DWORD b) {
    return static_cast<LONG>(a - b) < 0;
}

void Arm(HWND window, DWORD ms) {
    SetTimer(window, kRecoveryTimer, static_cast<WORD>(ms > 0xFFFF ? 0xFFFF : ms), nullptr);
    editor.file.recoveryTimer = 1;
}

void Disarm(HWND window) {
    if (editor.file.recoveryTimer) KillTimer(window, kRecoveryTimer);
    editor.file.recoveryTimer = 0;
}

void StartCopy(HWND window) {
    editor.file.recoveryWaiting = 0;
    if (!PrepareJob()) return;
    editor.file.recoveryTask = StartChildTask(WriteJob, nullptr);
    if (editor.file.recoveryTask)
        Arm(window, kRecoveryPollMs);
    else
        NoteCopyResult(WriteJob(nullptr));  // no child to be had: the program waits this once
}

}  // namespace

void FollowChanges(HWND window) {
    if (editor.document.changes == editor.file.recoverySeen || !IsWindow(window)) return;
    editor.file.recoverySeen = editor.document.changes;
    DWORD now = GetCurrentTime();
    if (!editor.file.recoveryWaiting) {
        editor.file.recoveryWaiting = 1;
        editor.file.recoveryLatest = now + kRecoveryLongestMs;
    }
    editor.file.recoveryDue = now + kRecoveryQuietMs;
    if (Before(editor.file.recoveryLatest, editor.file.recoveryDue))
        editor.file.recoveryDue = editor.file.recoveryLatest;
    // A running timer looks at the due time when it fires.
    if (!editor.file.recoveryTimer) Arm(window, kRecoveryQuietMs);
}

void RecoveryTimerFired(HWND window) {
    Disarm(window);
    if (!CollectTask(FALSE)) {
        Arm(window, kRecoveryPollMs);
        return;
    }
    if (!editor.file.recoveryWaiting) return;
    if (!editor.document.modified) {
        editor.file.recoveryWaiting = 0;
        return;
    }
    DWORD now = GetCurrentTime();
    if (Before(now, editor.file.recoveryDue)) {
        Arm(window, editor.file.recoveryDue - now);
        return;
    }
    StartCopy(window);
}

void KeepRecoveryCopyNow(void) {
    FinishRecoveryWrite();
    if (editor.document.modified && editor.document.headNode) WriteCopyHere();
}

void FinishRecoveryWrite(void) {
    CollectTask(TRUE);
}

void DropRecoveryCopy(HWND window) {
    FinishRecoveryWrite();
    Disarm(window);
    editor.file.recoveryWaiting = 0;
    editor.file.recoverySeen = editor.document.changes;
    if (editor.file.recoveryPath[0]) RemoveFile(editor.file.recoveryPath);
    editor.file.recoveryPath[0] = '\0';
}

// --- offering a copy back ----------------------------------------------------

namespace {

// What the copies of one document in the state directory hold.
struct CopyScan {
    const char *document;       // the document's path, "" for none
    const char *directory;
    DWORD livePid;              // another running program's copy; 0: none
    SHORT found;                // 1: `best` is a copy a program left behind
    char best[OFS_MAXPATHNAME];
    RecoveryHeader header;      // the best one's
};

RecoveryHeader scanned;  // the header read last; large, so not on the stack

BOOL ScanCopy(LPCSTR name, void *data) {
    CopyScan *scan = static_cast<CopyScan *>(data);
    static char path[OFS_MAXPATHNAME];
    if (std::snprintf(path, sizeof path, "%s/%s", scan->directory, name) >= int(sizeof path))
        return TRUE;
    int file = OpenRecoveryCopy(path, &scanned);
    if (file == HFILE_ERROR) {  // not whole, or not readable: never offered
        FILESTAMP stamp;
        // A program killed while it made its first copy leaves it empty.
        if (GetFileStamp(path, &stamp) && stamp.size == 0)
            RemoveFile(path);
        return TRUE;
    }
    _lclose(file);
    if (lstrcmp(scanned.path, scan->document) != 0 || scanned.pid == GetCurrentProcessId())
        return TRUE;
    if (IsProcessThisProgram(scanned.pid)) {
        if (!scan->livePid) scan->livePid = scanned.pid;
    } else if (!scan->found || Before(scan->header.written, scanned.written)) {
        scan->found = 1;
        lstrcpy(scan->best, path);
        scan->header = scanned;
    }
    return TRUE;
}

BOOL ChangedOnDisk(const RecoveryHeader *header) {
    FILESTAMP now{};
    BOOL onDisk = *header->path && GetFileStamp(header->path, &now);
    if (onDisk != (header->onDisk != 0)) return TRUE;
    return onDisk && !SameFileStamp(&now, &header->stamp);
}

LPCSTR DocumentName(const CopyScan *scan) {
    return *scan->document ? editor.file.fileName : "a document without a name";
}

BOOL OpenAnyway(HWND window, const CopyScan *scan) {
    static char text[OFS_MAXPATHNAME + 128];
    std::snprintf(text, sizeof text,
                  "%s is being changed in another Tamsa Edit window (process %lu). Open it anyway?",
                  editor.file.fileName, static_cast<unsigned long>(scan->livePid));
    return MessageBox(window, text, editor.frame.appName, MB_ICONEXCLAMATION | MB_OKCANCEL) == IDOK;
}

SHORT AskToRecover(HWND window, const CopyScan *scan) {
    static char text[OFS_MAXPATHNAME + 192];
    char when[64];
    if (!FormatHostTime(scan->header.written, when, sizeof when)) lstrcpy(when, "an earlier run");
    std::snprintf(text, sizeof text, "Unsaved changes to %s from %s were kept.%s Recover them?",
                  DocumentName(scan), when,
                  ChangedOnDisk(&scan->header) ? " The file was changed on disk since then." : "");
    return MessageBox(window, text, editor.frame.appName, MB_ICONQUESTION | MB_YESNOCANCEL);
}

// The copy's text as the document; FALSE, reported, when it could not be
// read (then nothing changed) or was read only in part (the document then
// holds what was read).
BOOL ReadCopy(HWND window, const CopyScan *scan) {
    RecoveryHeader header;
    int file = OpenRecoveryCopy(scan->best, &header);
    LONG start = file == HFILE_ERROR ? -1 : _llseek(file, 0, 1);
    SHORT form = static_cast<SHORT>((header.lfLines ? TEXTFORM_LF : 0) |
                                    (header.textKind == TEXT_UTF8 ? TEXTFORM_UTF8 : 0));
    TextFileRoom room = RoomForFile(TRUE);
    TextFileInfo info;
    if (start < 0 || !FileExamineFrom(file, &room, form, &info) ||
        _llseek(file, start, 0) != start) {
        if (file != HFILE_ERROR) _lclose(file);
        ReportFileProblem(window, "Could not read the recovery copy", scan->best,
                          GetLastFileError());
        return FALSE;
    }
    ResetDocument(window);
    if (editor.document.headNode) {
        DeleteLine(editor.document.currentLine);  // the file's lines take the empty line's place
        (void)FileReadFrom(file, editor.document.headNode, editor.document.tailNode,
                           kMaxDocumentLines, form, &info);
        editor.document.currentIndex = 0;
    }
    _lclose(file);
    if (info.result != TEXTFILE_OK) ReportReadFailure(info.result, scan->best);
    editor.file.lfLines = header.lfLines;
    editor.file.textKind = header.textKind;
    // A Save asks before it replaces what another program made of the file
    // since the work was kept.
    editor.file.fileStamp = header.stamp;
    editor.file.fileStamped = header.onDisk;
    ShowWholeDocument();
    HistoryDocumentUnsaved();  // the file holds none of the recovered states
    return editor.document.headNode && info.result == TEXTFILE_OK;
}

}  // namespace

SHORT OfferRecoveryCopy(HWND window) {
    static char directory[OFS_MAXPATHNAME];
    char pattern[64];
    static CopyScan scan;
    scan = CopyScan{};
    scan.document = editor.file.fileInfo.szPathName;
    scan.directory = directory;
    if (!RecoveryCopyPattern(scan.document, directory, sizeof directory, pattern, sizeof pattern))
        return RECOVERY_OPEN_FILE;
    EnumDirectoryFiles(directory, pattern, ScanCopy, &scan);
    // Two documents without a name are not one document.
    if (scan.livePid && *scan.document && !OpenAnyway(window, &scan)) return RECOVERY_CANCELLED;
    if (!scan.found) return RECOVERY_OPEN_FILE;
    SHORT answer = AskToRecover(window, &scan);
    if (answer == IDNO) RemoveFile(scan.best);
    if (answer != IDYES || !ReadCopy(window, &scan)) return RECOVERY_OPEN_FILE;
    // The work is this program's copy now; the old one goes once that is written.
    if (WriteCopyHere()) RemoveFile(scan.best);
    return RECOVERY_RECOVERED;
}
