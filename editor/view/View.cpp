// SPDX-License-Identifier: MIT
// The view's bookkeeping: the caret's place and shape, the scroll bars and
// the invalidations that show a change.
#include "EditorState.h"
#include "text/LineList.h"
#include "text/TextChange.h"
#include "view/View.h"

namespace {

// The top line nearest `top` whose view shows the caret's row and leaves
// rows below the document's end empty only while it starts at line 1. The
// row after the last line counts as the document's when the caret stands
// on it.
SHORT TopShowingCaret(int top) {
    int rows = editor.document.currentIndex < editor.document.lineCount
                   ? editor.document.lineCount
                   : editor.document.currentIndex + 1;
    if (top > rows - editor.frame.visibleRows) top = rows - editor.frame.visibleRows;
    if (top > editor.document.currentIndex) top = editor.document.currentIndex;
    if (top < editor.document.currentIndex - editor.frame.visibleRows + 1)
        top = editor.document.currentIndex - editor.frame.visibleRows + 1;
    return static_cast<SHORT>(top < 0 ? 0 : top);
}

// The rows of the lines that changed, down to the bottom of the text area
// (its partly visible row too) when lines came or went; of a change within
// one line only its cells.
void InvalidateChangedRows(const TextChange &change) {
    int top = change.firstLine - editor.view.topLine;
    int bottom = change.lastLine - editor.view.topLine + 1;
    if (top < 0) top = 0;
    if (top > editor.frame.visibleRows) return;
    if (bottom <= top && !change.linesMoved) return;
    RECT rows = editor.frame.textRect;
    rows.top = static_cast<SHORT>(top * editor.frame.lineHeight);
    if (!change.linesMoved && bottom <= editor.frame.visibleRows)
        rows.bottom = static_cast<SHORT>(bottom * editor.frame.lineHeight);
    if (change.cells) {
        rows.left = static_cast<SHORT>((change.firstColumn - editor.view.leftColumn) *
                                       editor.frame.charWidth);
        rows.right = static_cast<SHORT>((change.endColumn - editor.view.leftColumn) *
                                        editor.frame.charWidth);
    }
    InvalidateRect(editor.frame.mainWindow, &rows, FALSE);
}

}  // namespace

// The horizontal thumb shows the page of columns that holds the caret, so
// it follows the caret and the view wherever they go (Ctrl+Home, typing,
// Enter), not only when the bar or Home and End move them.
void PlaceCaret() {
    SetCaretPos(static_cast<SHORT>((editor.view.caretColumn - editor.view.leftColumn) *
                                   editor.frame.charWidth),
                static_cast<SHORT>((editor.document.currentIndex - editor.view.topLine) *
                                   editor.frame.lineHeight));
    if (editor.frame.visibleColumns == 0) return;  // before the window's first size
    SHORT page = static_cast<SHORT>(editor.view.caretColumn / editor.frame.visibleColumns);
    if (GetScrollPos(editor.frame.hScrollBar, SB_CTL) != page)
        SetScrollPos(editor.frame.hScrollBar, SB_CTL, page, TRUE);
}

SHORT CaretWidth(SHORT insert) {
    return insert ? static_cast<SHORT>(editor.frame.charWidth / 4) : editor.frame.charWidth;
}

void ToggleInsertMode(WORD) {
    editor.frame.insertMode = editor.frame.insertMode ? 0 : 1;
    CreateCaret(editor.frame.mainWindow, 0, CaretWidth(editor.frame.insertMode),
                editor.frame.lineHeight);
    ShowCaret(editor.frame.mainWindow);
    // A new caret starts at the window's corner; it goes back to the caret's place.
    PlaceCaret();
}

void UpdateScrollBars() {
    SetScrollRange(editor.frame.hScrollBar, SB_CTL, 0,
                   static_cast<SHORT>(kMaxLineChars / editor.frame.visibleColumns), TRUE);
    SetScrollRange(editor.frame.mainWindow, SB_VERT, 0,
                   static_cast<SHORT>(editor.document.lineCount / editor.frame.visibleRows), TRUE);
    SetScrollPos(editor.frame.hScrollBar, SB_CTL,
                 static_cast<SHORT>(editor.view.leftColumn / editor.frame.visibleColumns), TRUE);
    SetScrollPos(editor.frame.mainWindow, SB_VERT,
                 static_cast<SHORT>(editor.view.topLine / editor.frame.visibleRows), TRUE);
}

// Only the view moves: the rows it keeps are moved on the screen and the
// rest painted. A change of the document is shown by whoever made it.
void CenterCaretLine() {
    SHORT oldTop = editor.view.topLine, oldLeft = editor.view.leftColumn;
    SHORT half = static_cast<SHORT>(editor.frame.visibleRows / 2);
    // Near the end the view stays filled: the caret's line lies below the middle.
    editor.view.topLine = TopShowingCaret(editor.document.currentIndex - half);
    half = static_cast<SHORT>(editor.frame.visibleColumns / 2);
    editor.view.leftColumn =
        editor.view.caretColumn > half ? static_cast<SHORT>(editor.view.caretColumn - half) : 0;
    RefreshPositionDisplay();
    int moved = oldTop - editor.view.topLine;
    if (editor.view.leftColumn != oldLeft || moved >= editor.frame.visibleRows ||
        -moved >= editor.frame.visibleRows)
        InvalidateRect(editor.frame.mainWindow, &editor.frame.textRect, TRUE);
    else if (moved != 0)
        ScrollWindow(editor.frame.mainWindow, 0,
                     static_cast<SHORT>(moved * editor.frame.lineHeight), &editor.frame.textRect,
                     &editor.frame.textRect);
    UpdateScrollBars();
    PlaceCaret();
}

// The least move of the view that shows the caret's cell and keeps the
// view filled.
void BringCaretIntoView() {
    SHORT top = TopShowingCaret(editor.view.topLine);
    int left = editor.view.leftColumn;
    if (left > editor.view.caretColumn) left = editor.view.caretColumn;
    if (left < editor.view.caretColumn - editor.frame.visibleColumns + 1)
        left = editor.view.caretColumn - editor.frame.visibleColumns + 1;
    if (top != editor.view.topLine || left != editor.view.leftColumn) {
        editor.view.topLine = top;
        editor.view.leftColumn = static_cast<SHORT>(left);
        InvalidateRect(editor.frame.mainWindow, &editor.frame.textRect, TRUE);
    }
    UpdateScrollBars();
    PlaceCaret();
    RefreshPositionDisplay();
}

void ShowTextChange(const TextChange *change) {
    if (change->firstLine >= 0) InvalidateChangedRows(*change);
    if (change->linesMoved) UpdateScrollBars();
    PlaceCaret();
    RefreshPositionDisplay();
}

void InvalidateCurrentLine() {
    RECT row;
    row.left = 0;
    row.top = static_cast<SHORT>((editor.document.currentIndex - editor.view.topLine) *
                                 editor.frame.lineHeight);
    row.right = editor.frame.textRect.right;  // the partly visible last cell too
    row.bottom = static_cast<SHORT>(row.top + editor.frame.lineHeight);
    InvalidateRect(editor.frame.mainWindow, &row, FALSE);
}

void ScrollTextArea(SHORT columns, SHORT rows) {
    ScrollWindow(editor.frame.mainWindow, static_cast<SHORT>(columns * editor.frame.charWidth),
                 static_cast<SHORT>(rows * editor.frame.lineHeight), &editor.frame.textRect,
                 &editor.frame.textRect);
}

void RepaintTextArea() {
    InvalidateRect(editor.frame.mainWindow, &editor.frame.textRect, TRUE);
}

void ShowWholeDocument() {
    UpdateScrollBars();
    RepaintTextArea();
    RefreshPositionDisplay();
}

void RefreshPositionDisplay() {
    InvalidateRect(editor.frame.positionWindow, nullptr, FALSE);
}
