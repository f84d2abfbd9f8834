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
    if (line < editor.lineCount) {
        SeekLine(line);
        char *text = ExpandLine(editor.currentLine);  // NULL: a long line, entered as it is
        if (text) editor.lineText = text;
    } else {
        if (editor.lineCount > 0) SeekLine(static_cast<SHORT>(editor.lineCount - 1));
        if (editor.lineCount > 0) (void)CompactLine(editor.currentLine);
        editor.currentLine = editor.tailNode;
        editor.currentIndex = editor.lineCount;
    }
    editor.caretColumn = column;
}

// The notice shows the lines the step replaced; rows whose marking changed
// and a view put back elsewhere are painted whole.
void ShowRestored(const EditMark &mark, SHORT wasMarked) {
    PutCaretBack(mark.line, mark.column);
    if (mark.blockMarked) MarkLineRange(mark.blockFirst, mark.blockLast, mark.blockDirection);
    if (wasMarked || mark.blockMarked || mark.topLine != editor.topLine ||
        mark.leftColumn != editor.leftColumn) {
        editor.topLine = mark.topLine;
        editor.leftColumn = mark.leftColumn;
        RepaintTextArea();
    }
    SendTextChange();
    BringCaretIntoView();
}

// The block's lines may be replaced: it is unmarked first and marked again
// as the step says, or as it was when nothing was done.
void RunHistory(SHORT (*apply)(EditMark *)) {
    EditMark was = {
        editor.currentIndex, editor.caretColumn, editor.topLine, editor.leftColumn, 0, 0, 0, 0};
    if (!(apply == UndoEditStep ? CanUndo() : CanRedo())) {
        MessageBeep(0);
        return;
    }
    SHORT first = 0, last = 0, direction = editor.blockDirection, marked = editor.blockMarked;
    if (marked) {
        first = LineIndexOf(editor.blockFirst);
        last = LineIndexOf(editor.blockLast);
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
