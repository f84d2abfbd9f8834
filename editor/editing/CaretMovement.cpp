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
    if (editor.document.currentIndex >= editor.view.topLine) return;
    ScrollTextArea(0, 1);
    editor.view.topLine--;
    RefreshPositionDisplay();
}

}  // namespace

void CaretUp(WORD) {
    editor.document.currentLine = LinePrev(editor.document.currentLine);
    FollowUp();
    FinishMove();
}

void CaretDown(WORD) {
    editor.document.currentLine = LineNext(editor.document.currentLine);
    if (editor.document.currentIndex > editor.view.topLine + editor.frame.visibleRows - 1) {
        ScrollTextArea(0, -1);
        editor.view.topLine++;
        RefreshPositionDisplay();
    }
    FinishMove();
}

// The caret may stand in the last whole visible cell; only beyond it does
// the view scroll.
void CaretRight(WORD) {
    if (editor.view.caretColumn < kMaxLineChars) editor.view.caretColumn++;
    if (editor.view.caretColumn > LastCaretColumnInView()) {
        FollowCaretRight();
        RefreshPositionDisplay();
    }
    FinishMove();
}

void CaretLeft(WORD) {
    if (editor.view.caretColumn > 0) {
        editor.view.caretColumn--;
        if (editor.view.caretColumn < editor.view.leftColumn) {
            ScrollTextArea(1, 0);
            editor.view.leftColumn--;
        }
    } else if (editor.document.currentIndex != 0) {
        editor.document.currentLine = LinePrev(editor.document.currentLine);
        editor.view.caretColumn = LineEndColumn(editor.document.currentLine);
        // The text is fetched for the record only; editing fetches it afresh.
        editor.document.lineText = LockLineText(editor.document.currentLine);
        UnlockLineText(editor.document.currentLine);
        FollowUp();
        if (editor.view.caretColumn > LastCaretColumnInView()) {
            // The end of the line comes to the last whole cell. Every row
            // changes its columns, so the cells after short lines are erased too.
            editor.view.leftColumn =
                static_cast<SHORT>(editor.view.caretColumn - editor.frame.visibleColumns + 1);
            RepaintTextArea();
        }
    }
    FinishMove();
}

void MarkUp(WORD) {
    ExtendBlock(editor.document.currentLine, BLOCK_UP);
    InvalidateCurrentLine();
    CaretUp(0);
}

void MarkDown(WORD) {
    ExtendBlock(editor.document.currentLine, BLOCK_DOWN);
    InvalidateCurrentLine();
    CaretDown(0);
}
