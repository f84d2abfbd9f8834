// SPDX-License-Identifier: MIT
// The arrow keys and the marking keys: the caret moves by one line or one
// column and the view follows by one row or one column, scrolling the
// window's contents so that only the uncovered strip is painted.
#include "EditorState.h"
#include "blocks/Blocks.h"
#include "editing/Editing.h"
#include "editing/EditingInternal.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

void FinishMove() {
    PlaceCaret();
    RefreshPositionDisplay();
}

// The caret's line has come above the view: the contents move down a row.
void FollowUp() {
    if (editor.currentIndex >= editor.topLine) return;
    ScrollTextArea(0, 1);
    editor.topLine--;
    RefreshPositionDisplay();
}

}  // namespace

void CaretUp(WORD) {
    editor.currentLine = LinePrev(editor.currentLine);
    FollowUp();
    FinishMove();
}

void CaretDown(WORD) {
    editor.currentLine = LineNext(editor.currentLine);
    if (editor.currentIndex > editor.topLine + editor.visibleRows - 1) {
        ScrollTextArea(0, -1);
        editor.topLine++;
        RefreshPositionDisplay();
    }
    FinishMove();
}

// The caret may stand in the last whole visible cell; only beyond it does
// the view scroll.
void CaretRight(WORD) {
    if (editor.caretColumn < kMaxLineChars) editor.caretColumn++;
    if (editor.caretColumn > LastCaretColumnInView()) {
        FollowCaretRight();
        RefreshPositionDisplay();
    }
    FinishMove();
}

void CaretLeft(WORD) {
    if (editor.caretColumn > 0) {
        editor.caretColumn--;
        if (editor.caretColumn < editor.leftColumn) {
            ScrollTextArea(1, 0);
            editor.leftColumn--;
        }
    } else if (editor.currentIndex != 0) {
        editor.currentLine = LinePrev(editor.currentLine);
        editor.caretColumn = LineEndColumn(editor.currentLine);
        // The text is fetched for the record only; editing fetches it afresh.
        editor.lineText = LockLineText(editor.currentLine);
        UnlockLineText(editor.currentLine);
        FollowUp();
        if (editor.caretColumn > LastCaretColumnInView()) {
            // The end of the line comes to the last whole cell. Every row
            // changes its columns, so the cells after short lines are erased too.
            editor.leftColumn =
                static_cast<SHORT>(editor.caretColumn - editor.visibleColumns + 1);
            RepaintTextArea();
        }
    }
    FinishMove();
}

void MarkUp(WORD) {
    ExtendBlock(editor.currentLine, 0);
    InvalidateCurrentLine();
    CaretUp(0);
}

void MarkDown(WORD) {
    ExtendBlock(editor.currentLine, 1);
    InvalidateCurrentLine();
    CaretDown(0);
}
