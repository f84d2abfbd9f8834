// SPDX-License-Identifier: MIT
// Undo and Redo: the history's last step taken back or put back, then the
// caret, the block and the view put where they stood as that step began
// (Undo) or ended (Redo), the view moved as little as shows the caret.
#include "EditorState.h"
#include "blocks/Blocks.h"
#include "editing/Editing.h"
#include "text/History.h"
#include "text/LineEdit.h"
#include "text/LineList.h"
#include "text/TextChange.h"
#include "view/View.h"

namespace {

// The caret on line `line` (the row after the last when the document
// has fewer) at `column`, its line in its editing form.
void PutCaretBack(SHORT line, SHORT column) {
    if (line < editor.document.lineCount) {
        SeekLine(line);
        char *text =
            ExpandLine(editor.document.currentLine);  // NULL: a long line, entered as it is
        if (text) editor.document.lineText = text;
    } else {
        if (editor.document.lineCount > 0)
            SeekLine(static_cast<SHORT>(editor.document.lineCount - 1));
        if (editor.document.lineCount > 0) (void)CompactLine(editor.document.currentLine);
        editor.document.currentLine = editor.document.tailNode;
        editor.document.currentIndex = editor.document.lineCount;
    }
    editor.view.caretColumn = column;
}

// The notice shows the lines the step replaced; rows whose marking changed
// and a view put back elsewhere are painted whole.
void ShowRestored(const EditMark &mark, SHORT wasMarked) {
    PutCaretBack(mark.line, mark.column);
    if (mark.blockMarked) MarkLineRange(mark.blockFirst, mark.blockLast, mark.blockDirection);
    if (wasMarked || mark.blockMarked || mark.topLine != editor.view.topLine ||
        mark.leftColumn != editor.view.leftColumn) {
        editor.view.topLine = mark.topLine;
        editor.view.leftColumn = mark.leftColumn;
        RepaintTextArea();
    }
    SendTextChange();
    BringCaretIntoView();
}

// The block's lines may be replaced: it is unmarked first and marked again
// as the step says, or as it was when nothing was done.
void RunHistory(SHORT (*apply)(EditMark *)) {
    EditMark was = {editor.document.currentIndex,
                    editor.view.caretColumn,
                    editor.view.topLine,
                    editor.view.leftColumn,
                    0,
                    0,
                    0,
                    BLOCK_UP};
    if (!(apply == UndoEditStep ? CanUndo() : CanRedo())) {
        MessageBeep(0);
        return;
    }
    SHORT first = 0, last = 0, marked = editor.block.blockMarked;
    BlockDirection direction = editor.block.blockDirection;
    if (marked) {
        first = LineIndexOf(editor.block.blockFirst);
        last = LineIndexOf(editor.block.blockLast);
    }
    UnmarkBlock();
    EditMark mark;
    SHORT result = apply(&mark);
    if (result == 1) {
        ShowRestored(mark, marked);
        return;
    }
    was.blockMarked = marked;
    was.blockFirst = first;
    was.blockLast = last;
    was.blockDirection = direction;
    ShowRestored(was, marked);
    if (result < 0) ReportOutOfMemory(apply == UndoEditStep ? "Undo" : "Redo");
}

}  // namespace

void UndoCommand() {
    RunHistory(UndoEditStep);
}

void RedoCommand() {
    RunHistory(RedoEditStep);
}
