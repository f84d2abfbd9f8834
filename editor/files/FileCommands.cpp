// The document commands: the save prompt, New, Open, Save and Save As.
//
// Open reads the chosen file into a line list of its own first and makes
// it the document only when the whole file was read, so a file that is
// refused (NUL bytes, too many lines, a line too long), vanished or could
// not be read leaves the current document as it was.
#include "files/FileCommands.h"

#include <cstdio>

#include "EditorState.h"
#include "files/FileCommandsInternal.h"
#include "files/FileDialogs.h"
#include "frame/Commands.h"
#include "frame/Frame.h"
#include "text/LineList.h"

namespace {

// The current document may go: it is unmodified, or the user saved it or
// let it go.
BOOL MayDiscard(HWND window) {
    SHORT answer = IDNO;
    if (editor.modified) answer = PromptSave(window, editor.appName, editor.fileName);
    return answer != IDCANCEL;
}

void SetDocumentTitle(HWND window) {
    lstrcpy(editor.titleText, "Tamsa Edit - ");
    lstrcat(editor.titleText, editor.fileName);
    SetWindowText(window, editor.titleText);
}

// A line that has left its list: its text block and its node.
void FreeDetachedLine(HANDLE node) {
    HGLOBAL text = LockNode(node)->text;
    UnlockNode(node);
    GlobalFree(text);
    GlobalFree(node);
}

// Reads the chosen file into a new list of its own (head, tail); TRUE when
// the whole file is there. Otherwise nothing is left of it and the reason
// has been reported.
BOOL ReadWholeFile(HANDLE *head, HANDLE *tail, TextFileInfo *info) {
    HANDLE empty = 0;
    if (!CreateLineList(head, tail, &empty)) {
        MessageBox(editor.mainWindow, "Out of Memory", "Tamsa Edit - FileRead()",
                   MB_ICONEXCLAMATION);
        return FALSE;
    }
    LPCSTR path = ChosenPath();
    OFSTRUCT record = editor.fileInfo;
    HANDLE current = editor.currentLine;  // the reader moves it into the new list
    FileRead(path, &record, *head, *tail, kMaxDocumentLines, info);
    editor.currentLine = current;
    if (info->linked) FreeDetachedLine(empty);  // the file's lines took its place
    if (info->result == TEXTFILE_OK) return TRUE;
    // Part of a file (memory ran out) would be saved over the whole of it.
    FreeLineList(*head, *tail);
    ReportReadFailure(info->result, path);
    return FALSE;
}

// The lines read replace the reset document, sentinels and empty line.
void InstallDocument(HANDLE head, HANDLE tail, SHORT lines) {
    FreeLineList(editor.headNode, editor.tailNode);
    editor.headNode = head;
    editor.tailNode = tail;
    editor.currentLine = LockNode(head)->next;
    UnlockNode(head);
    editor.currentIndex = 0;
    editor.lineCount = lines;
}

}  // namespace

SHORT PromptSave(HWND window, LPCSTR caption, LPCSTR name) {
    static char text[OFS_MAXPATHNAME + 32];  // the question, then a whole name
    std::snprintf(text, sizeof text, "Save current changes: %s", *name ? name : "(NoFile)");
    SHORT answer = MessageBox(0, text, caption, MB_ICONQUESTION | MB_YESNOCANCEL);
    if (answer == IDYES) {
        SetCursor(editor.busyCursor);
        SendMessage(window, WM_COMMAND, CMD_SAVE, 0);
        SetCursor(editor.normalCursor);
        // Still modified: the Save As dialog was cancelled or the write
        // failed (and was reported); the document must stay.
        return editor.modified ? IDCANCEL : IDYES;
    }
    return answer == IDNO ? IDNO : IDCANCEL;
}

void NewDocument(HWND window) {
    if (!MayDiscard(window)) return;
    lstrcpy(editor.fileName, NO_FILE_NAME);
    editor.fileInfo.szPathName[0] = '\0';
    editor.lfLines = 0;
    ResetDocument(window);
    UpdateScrollBars();
    editor.modified = 0;
}

void OpenDocument(HWND window) {
    if (!MayDiscard(window)) return;
    FileIdentity kept;
    KeepIdentity(&kept);
    if (FileOpenDialog(editor.appInstance, window, "*.*", ".TXT", DDL_DRIVES | DDL_DIRECTORY,
                       editor.fileName, &editor.fileInfo) != 1) {
        GiveBackIdentity(&kept);
        return;
    }
    SetCursor(editor.busyCursor);
    HANDLE head = 0, tail = 0;
    TextFileInfo info;
    if (!ReadWholeFile(&head, &tail, &info)) {
        GiveBackIdentity(&kept);
        SetCursor(editor.normalCursor);
        return;
    }
    ResetDocument(window);  // titled with the new name
    InstallDocument(head, tail, info.lines);
    editor.lfLines = info.lfLines;
    UpdateScrollBars();
    InvalidateRect(window, &editor.textRect, TRUE);
    UpdateWindow(window);
    editor.modified = 0;
    SetCursor(editor.normalCursor);
}

BOOL SaveDocument(void) {
    SetCursor(editor.busyCursor);
    BOOL saved = WriteChosenFile(editor.headNode, editor.tailNode);
    if (saved) editor.modified = 0;
    SetCursor(editor.normalCursor);
    return saved;
}

void SaveDocumentAs(HWND window) {
    FileIdentity kept;
    KeepIdentity(&kept);
    if (FileSaveDialog(editor.appInstance, window, editor.fileName, ".TXT", editor.fileName,
                       &editor.fileInfo) != 1 ||
        !SaveDocument()) {
        GiveBackIdentity(&kept);  // not saved under the new name: it is not the document's
        return;
    }
    SetDocumentTitle(window);
}
