// SPDX-License-Identifier: MIT
// Block Load and Block Save: a file's lines inserted after the caret's
// line, the marked lines written to a file. Both use the document's file
// identity only for their dialog and give it back afterwards.
#include "EditorState.h"
#include "files/FileCommands.h"
#include "files/FileCommandsInternal.h"
#include "files/FileDialogs.h"
#include "text/History.h"
#include "text/LineEdit.h"
#include "text/LineList.h"

namespace {

// Reads the chosen file after the caret's line. A caret on no line (a
// document without lines, or the row after the last line that a cut
// leaves) has the lines go at the end and is given the first of them; its
// index stays either way.
void ReadAfterCaretLine(SHORT form, SHORT lines) {
    HANDLE line = editor.document.currentLine;
    BOOL noLine = line == editor.document.tailNode;
    SHORT at =
        noLine ? editor.document.lineCount : static_cast<SHORT>(editor.document.currentIndex + 1);
    // The history gives up the handles the file's lines need (and the reading buffer's).
    (void)YieldHistoryHandles(kHandlesPerLine * static_cast<DWORD>(lines) + 1);
    HANDLE upper = noLine ? NodeBefore(line) : line;
    HANDLE lower = NodeAfter(upper);
    OFSTRUCT record = editor.file.fileInfo;
    TextFileInfo info;
    SHORT room = static_cast<SHORT>(kMaxDocumentLines - editor.document.lineCount);
    SHORT read = FileRead(ChosenName(), &record, upper, lower, room, form, &info);
    LinesInserted(at, read);
    // FileRead leaves the cursor on the first line read (or on lower when
    // there was none), which is the caret's new line only when it had none.
    if (!noLine) SeekLine(static_cast<SHORT>(at - 1));
    ReportReadFailure(info.result, ChosenPathText());
}

// The chosen file is the document's own (under any of its names): the one
// at the kept path.
BOOL IsDocumentFile(const FileIdentity *kept) {
    FILESTAMP chosen, own;
    return kept->record.szPathName[0] && GetFileStamp(editor.file.fileInfo.szPathName, &chosen) &&
           GetFileStamp(kept->record.szPathName, &own) && chosen.device == own.device &&
           chosen.inode == own.inode;
}

}  // namespace

void BlockLoad(HWND window) {
    FileIdentity kept;
    KeepIdentity(&kept);
    if (FileOpenDialog(editor.frame.appInstance, window, "*.*", ".TXT", DDL_DRIVES | DDL_DIRECTORY,
                       editor.file.fileName, &editor.file.fileInfo) == 1) {
        SetCursor(editor.frame.busyCursor);
        TextFileRoom room = RoomForFile(FALSE);
        TextFileInfo examined;
        if (ExamineChosenFile(&room, &examined)) {
            // A document of UTF-8 bytes takes a UTF-8 file's bytes as they are.
            SHORT form = TextFormOf(&examined);
            if (editor.file.textKind == TEXT_RAW_UTF8) form &= ~TEXTFORM_UTF8;
            ReadAfterCaretLine(form, examined.lines);
        }
        SetCursor(editor.frame.normalCursor);
    }
    GiveBackIdentity(&kept);
}

void BlockSave(HWND window) {
    // The menu offers Block Save only while a block is marked; a command
    // sent otherwise has no lines to write.
    if (!editor.block.blockMarked) return;
    FileIdentity kept;
    KeepIdentity(&kept);
    // Even the document's own file is replaced only when the user agrees:
    // the block is seldom the whole document.
    if (FileSaveDialog(editor.frame.appInstance, window, editor.file.fileName, ".TXT",
                       editor.file.fileName, &editor.file.fileInfo, nullptr) == 1) {
        SetCursor(editor.frame.busyCursor);
        // The block's file only takes the line end; the document keeps its own.
        SHORT lfLines = editor.file.lfLines;
        BOOL written = WriteChosenFile(NodeBefore(editor.block.blockFirst),
                                       NodeAfter(editor.block.blockLast), &lfLines);
        // The document's file now holds the block alone: the document no
        // longer agrees with it, and Save writes it back without asking.
        if (written && IsDocumentFile(&kept)) {
            HistoryDocumentUnsaved();
            GiveBackIdentity(&kept);
            StampDocumentFile();
        }
        SetCursor(editor.frame.normalCursor);
    }
    GiveBackIdentity(&kept);
}
