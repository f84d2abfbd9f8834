// Block Load and Block Save: a file's lines inserted after the caret's
// line, the marked lines written to a file. Both use the document's file
// identity only for their dialog and give it back afterwards.
#include "EditorState.h"
#include "files/FileCommands.h"
#include "files/FileCommandsInternal.h"
#include "files/FileDialogs.h"
#include "frame/Frame.h"
#include "text/LineList.h"

namespace {

// Reads the chosen file after the caret's line, or as the document when
// it has no line; the caret's line and index stay (the new lines follow).
void ReadAfterCaretLine(SHORT form) {
    HANDLE line = editor.currentLine;
    SHORT index = editor.currentIndex;
    BOOL noLines = editor.lineCount == 0;
    HANDLE upper = noLines ? editor.headNode : line;
    HANDLE lower = noLines ? editor.tailNode : NodeAfter(line);
    OFSTRUCT record = editor.fileInfo;
    TextFileInfo info;
    SHORT room = static_cast<SHORT>(kMaxDocumentLines - editor.lineCount);
    editor.lineCount = static_cast<SHORT>(
        editor.lineCount + FileRead(ChosenName(), &record, upper, lower, room, form, &info));
    if (noLines) {
        // The first line read, or tailNode again when there was none.
        editor.currentLine = NodeAfter(editor.headNode);
        editor.currentIndex = 0;
    } else {
        editor.currentLine = line;
        editor.currentIndex = index;
    }
    ReportReadFailure(info.result, ChosenPathText());
}

}  // namespace

void BlockLoad(HWND window) {
    FileIdentity kept;
    KeepIdentity(&kept);
    if (FileOpenDialog(editor.appInstance, window, "*.*", ".TXT", DDL_DRIVES | DDL_DIRECTORY,
                       editor.fileName, &editor.fileInfo) == 1) {
        SetCursor(editor.busyCursor);
        TextFileRoom room = RoomForFile(FALSE);
        TextFileInfo examined;
        if (ExamineChosenFile(&room, &examined)) {
            // A document of UTF-8 bytes takes a UTF-8 file's bytes as they are.
            SHORT form = TextFormOf(&examined);
            if (editor.textKind == TEXT_RAW_UTF8) form &= ~TEXTFORM_UTF8;
            ReadAfterCaretLine(form);
            UpdateScrollBars();
            InvalidateRect(window, &editor.textRect, TRUE);
            UpdateWindow(window);
            editor.modified = 1;
        }
        SetCursor(editor.normalCursor);
    }
    GiveBackIdentity(&kept);
}

void BlockSave(HWND window) {
    // The menu offers Block Save only while a block is marked; a command
    // sent otherwise has no lines to write.
    if (!editor.blockMarked) return;
    FileIdentity kept;
    KeepIdentity(&kept);
    // Even the document's own file is replaced only when the user agrees:
    // the block is seldom the whole document.
    if (FileSaveDialog(editor.appInstance, window, editor.fileName, ".TXT", editor.fileName,
                       &editor.fileInfo, nullptr) == 1) {
        SetCursor(editor.busyCursor);
        WriteChosenFile(NodeBefore(editor.blockFirst), NodeAfter(editor.blockLast));
        SetCursor(editor.normalCursor);
    }
    GiveBackIdentity(&kept);
}
