// SPDX-License-Identifier: MIT
// The file commands' shared steps: the file identity kept across a
// dialog, the room a file read into the document has, writing to the
// chosen file, and the reports of failed reads and writes ("<what>:
// <path>" and the reason, captioned with the program's name).
#include <cstdio>
#include <cstring>

#include "EditorState.h"
#include "files/FileCommandsInternal.h"
#include "files/FileProblems.h"
#include "text/History.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

void ReportFile(LPCSTR what, LPCSTR path, DWORD error = 0) {
    ReportFileProblem(editor.frame.mainWindow, what, path, error);
}

// "<what>:  <path> (<why>)", as the file layer's failures are told.
void ReportWithReason(LPCSTR what, LPCSTR why) {
    static char text[OFS_MAXPATHNAME + 192];
    std::snprintf(text, sizeof text, "%s:  %s (%s)", what, ChosenPathText(), why);
    MessageBox(editor.frame.mainWindow, text, editor.frame.appName, MB_ICONEXCLAMATION);
}

// The line, counted from 1 in the document, that holds a CR LF pair: no
// line end keeps it whole, so the user is told where it is.
void ReportLineHoldingEnd(HANDLE upper, SHORT before) {
    int line = before + 1;
    for (HANDLE node = upper; node != editor.document.headNode; node = NodeBefore(node)) line++;
    char why[128];
    std::snprintf(why, sizeof why,
                  "line %d holds a CR followed by an LF, which would end the line there; "
                  "delete one of the two",
                  line);
    ReportWithReason("Could not save", why);
}

}  // namespace

void KeepIdentity(FileIdentity *kept) {
    std::memcpy(kept->name, editor.file.fileName, sizeof kept->name);
    kept->record = editor.file.fileInfo;
}

void GiveBackIdentity(const FileIdentity *kept) {
    std::memcpy(editor.file.fileName, kept->name, sizeof editor.file.fileName);
    editor.file.fileInfo = kept->record;
}

TextFileRoom RoomForFile(BOOL replacing) {
    if (!replacing) {
        // The history gives its handles up to lines that need them.
        TextFileRoom room =
            RoomNow(static_cast<SHORT>(kMaxDocumentLines - editor.document.lineCount));
        room.handles += HistoryHandles();
        return room;
    }
    TextFileRoom room = RoomNow(kMaxDocumentLines);
    // Each line's node and text block go back to the memory layer.
    unsigned long long handles = room.handles, bytes = room.bytes;
    for (HANDLE node = NodeAfter(editor.document.headNode);
         node && node != editor.document.tailNode; node = NodeAfter(node)) {
        handles += kHandlesPerLine;
        bytes += GlobalSize(node) + GlobalSize(LineTextBlock(node));
    }
    room.handles = static_cast<DWORD>(handles);
    room.bytes = bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(bytes);
    return room;
}

BOOL ExamineChosenFile(const TextFileRoom *room, TextFileInfo *info) {
    OFSTRUCT record = editor.file.fileInfo;
    if (FileExamine(ChosenName(), &record, room, info)) return TRUE;
    if (info->result == TEXTFILE_NO_MEMORY)
        ReportOutOfMemory("FileRead");
    else
        ReportReadFailure(info->result, ChosenPathText());
    return FALSE;
}

LPCSTR ChosenName(void) {
    return editor.file.fileInfo.szPathName[0] ? nullptr : editor.file.fileName;
}

LPCSTR ChosenPathText(void) {
    static char text[OFS_MAXPATHNAME];
    if (!editor.file.fileInfo.szPathName[0]) return editor.file.fileName;
    OemToAnsi(editor.file.fileInfo.szPathName, text);
    return text;
}

BOOL WriteChosenFile(HANDLE upper, HANDLE lower, SHORT *lfLines) {
    // The writer fills a record of its own: fileInfo keeps the dialog's
    // path whatever a failed open leaves in one.
    OFSTRUCT record = editor.file.fileInfo;
    TextFileInfo info;
    SHORT form = static_cast<SHORT>((*lfLines ? TEXTFORM_LF : 0) |
                                    (editor.file.textKind == TEXT_UTF8 ? TEXTFORM_UTF8 : 0));
    if (FileWrite(ChosenName(), &record, upper, lower, form, &info)) {
        if (*lfLines && !info.lfLines)
            ReportWithReason("Saved with CR LF line ends",
                             "a line holds an LF or ends in a CR, which LF line ends would change");
        *lfLines = info.lfLines;
        return TRUE;
    }
    if (info.result == TEXTFILE_LINE_HOLDS_END) {
        ReportLineHoldingEnd(upper, info.lines);
        return FALSE;
    }
    // Every failure names the file, which is still as it was (the file
    // layer removes a file the save was to make).
    ReportFile("Could not save", ChosenPathText(), GetLastFileError());
    return FALSE;
}

void StampDocumentFile(void) {
    editor.file.fileStamped = editor.file.fileInfo.szPathName[0] &&
                         GetFileStamp(editor.file.fileInfo.szPathName, &editor.file.fileStamp);
}

BOOL MayReplaceDocumentFile(void) {
    static char question[OFS_MAXPATHNAME + 96];
    FILESTAMP now;
    // A file that cannot be looked at is left to the write to report.
    if (!editor.file.fileStamped || !GetFileStamp(editor.file.fileInfo.szPathName, &now) ||
        SameFileStamp(&now, &editor.file.fileStamp))
        return TRUE;
    std::snprintf(question, sizeof question,
                  "%s was changed by another program since it was opened. Replace it with this "
                  "document?",
                  ChosenPathText());
    return MessageBox(editor.frame.mainWindow, question, editor.frame.appName,
                      MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void ReportReadFailure(TextFileResult result, LPCSTR path) {
    switch (result) {
        case TEXTFILE_OK:
        case TEXTFILE_NO_MEMORY:
            return;
        case TEXTFILE_HAS_NUL:
            ReportFile("Not a text file (it holds NUL bytes)", path);
            return;
        case TEXTFILE_TOO_MANY_LINES:
            ReportFile("Too many lines for one document", path);
            return;
        case TEXTFILE_LINE_TOO_LONG:
            ReportFile("A line is too long to be read", path);
            return;
        default:  // the file could not be opened or a read failed
            ReportFile("Could not read", path, GetLastFileError());
            return;
    }
}
