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
    int rows = editor.currentIndex < editor.lineCount ? editor.lineCount : editor.currentIndex + 1;
    if (top > rows - editor.visibleRows) top = rows - editor.visibleRows;
    if (top > editor.currentIndex) top = editor.currentIndex;
    if (top < editor.currentIndex - editor.visibleRows + 1)
        top = editor.currentIndex - editor.visibleRows + 1;
    return static_cast<SHORT>(top < 0 ? 0 : top);
}

// The rows of the lines that changed, down to the bottom of the text area
// (its partly visible row too) when lines came or went; of a change within
// one line only its cells.
void InvalidateChangedRows(const TextChange &change) {
    int top = change.firstLine - editor.topLine;
    int bottom = change.lastLine - editor.topLine + 1;
    if (top < 0) top = 0;
    if (top > editor.visibleRows) return;
    if (bottom <= top && !change.linesMoved) return;
    RECT rows = editor.textRect;
    rows.top = static_cast<SHORT>(top * editor.lineHeight);
    if (!change.linesMoved && bottom <= editor.visibleRows)
        rows.bottom = static_cast<SHORT>(bottom * editor.lineHeight);
    if (change.cells) {
        rows.left = static_cast<SHORT>((change.firstColumn - editor.leftColumn) * editor.charWidth);
        rows.right = static_cast<SHORT>((change.endColumn - editor.leftColumn) * editor.charWidth);
    }
    InvalidateRect(editor.mainWindow, &rows, FALSE);
}

}  // namespace

// The horizontal thumb shows the page of columns that holds the caret, so
// it follows the caret and the view wherever they go (Ctrl+Home, typing,
// Enter), not only when the bar or Home and End move them.
void PlaceCaret() {
    SetCaretPos(static_cast<SHORT>((editor.caretColumn - editor.leftColumn) * editor.charWidth),
                static_cast<SHORT>((editor.currentIndex - editor.topLine) * editor.lineHeight));
    if (editor.visibleColumns == 0) return;  // before the window's first size
    SHORT page = static_cast<SHORT>(editor.caretColumn / editor.visibleColumns);
    if (GetScrollPos(editor.hScrollBar, SB_CTL) != page)
        SetScrollPos(editor.hScrollBar, SB_CTL, page, TRUE);
}

SHORT CaretWidth(SHORT insert) {
    return insert ? static_cast<SHORT>(editor.charWidth / 4) : editor.charWidth;
}

void ToggleInsertMode(WORD) {
    editor.insertMode = editor.insertMode ? 0 : 1;
    CreateCaret(editor.mainWindow, 0, CaretWidth(editor.insertMode), editor.lineHeight);
    ShowCaret(editor.mainWindow);
    // A new caret starts at the window's corner; it goes back to the caret's place.
    PlaceCaret();
}

void UpdateScrollBars() {
    SetScrollRange(editor.hScrollBar, SB_CTL, 0,
                   static_cast<SHORT>(kMaxLineChars / editor.visibleColumns), TRUE);
    SetScrollRange(editor.mainWindow, SB_VERT, 0,
                   static_cast<SHORT>(editor.lineCount / editor.visibleRows), TRUE);
    SetScrollPos(editor.hScrollBar, SB_CTL,
                 static_cast<SHORT>(editor.leftColumn / editor.visibleColumns), TRUE);
    SetScrollPos(editor.mainWindow, SB_VERT,
                 static_cast<SHORT>(editor.topLine / editor.visibleRows), TRUE);
}

// Only the view moves: the rows it keeps are moved on the screen and the
// rest painted. A change of the document is shown by whoever made it.
void CenterCaretLine() {
    SHORT oldTop = editor.topLine, oldLeft = editor.leftColumn;
    SHORT half = static_cast<SHORT>(editor.visibleRows / 2);
    // Near the end the view stays filled: the caret's line lies below the middle.
    editor.topLine = TopShowingCaret(editor.currentIndex - half);
    half = static_cast<SHORT>(editor.visibleColumns / 2);
    editor.leftColumn =
        editor.caretColumn > half ? static_cast<SHORT>(editor.caretColumn - half) : 0;
    RefreshPositionDisplay();
    int moved = oldTop - editor.topLine;
    if (editor.leftColumn != oldLeft || moved >= editor.visibleRows || -moved >= editor.visibleRows)
        InvalidateRect(editor.mainWindow, &editor.textRect, TRUE);
    else if (moved != 0)
        ScrollWindow(editor.mainWindow, 0, static_cast<SHORT>(moved * editor.lineHeight),
                     &editor.textRect, &editor.textRect);
    UpdateScrollBars();
    PlaceCaret();
}

// The least move of the view that shows the caret's cell and keeps the
// view filled.
void BringCaretIntoView() {
    SHORT top = TopShowingCaret(editor.topLine);
    int left = editor.leftColumn;
    if (left > editor.caretColumn) left = editor.caretColumn;
    if (left < editor.caretColumn - editor.visibleColumns + 1)
        left = editor.caretColumn - editor.visibleColumns + 1;
    if (top != editor.topLine || left != editor.leftColumn) {
        editor.topLine = top;
        editor.leftColumn = static_cast<SHORT>(left);
        InvalidateRect(editor.mainWindow, &editor.textRect, TRUE);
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
    row.top = static_cast<SHORT>((editor.currentIndex - editor.topLine) * editor.lineHeight);
    row.right = editor.textRect.right;  // the partly visible last cell too
    row.bottom = static_cast<SHORT>(row.top + editor.lineHeight);
    InvalidateRect(editor.mainWindow, &row, FALSE);
}

void ScrollTextArea(SHORT columns, SHORT rows) {
    ScrollWindow(editor.mainWindow, static_cast<SHORT>(columns * editor.charWidth),
                 static_cast<SHORT>(rows * editor.lineHeight), &editor.textRect, &editor.textRect);
}

void RepaintTextArea() {
    InvalidateRect(editor.mainWindow, &editor.textRect, TRUE);
}

void ShowWholeDocument() {
    UpdateScrollBars();
    RepaintTextArea();
    RefreshPositionDisplay();
}

void RefreshPositionDisplay() {
    InvalidateRect(editor.positionWindow, nullptr, FALSE);
}
