// SPDX-License-Identifier: MIT
// Painting the document: the paint handler of the main window, the rows
// and columns a paint rectangle touches, and the colours they are drawn in.
#include "EditorState.h"
#include "text/LineList.h"
#include "text/LineReader.h"
#include "view/View.h"

namespace {

// The background over a rectangle of the paint that no text covers.
void FillBackground(HDC dc, SHORT left, SHORT top, SHORT right, SHORT bottom) {
    if (left >= right || top >= bottom) return;
    RECT rect{left, top, right, bottom};
    FillRect(dc, &rect, editor.frame.backBrush);
}

// Draws one row's characters from textColumn on, marked lines in swapped
// colours; returns where the characters end.
SHORT PaintRow(HDC dc, SHORT x, SHORT y, const LineReader &line, SHORT textColumn,
               SHORT maxChars) {
    SHORT length = static_cast<SHORT>(lstrlen(line.text));
    if (length <= textColumn) return x;
    SHORT count = static_cast<SHORT>(length - textColumn);
    if (count > maxChars) count = maxChars;
    bool swap = editor.block.blockMarked && IsLineMarked(line.node) == 1;
    if (swap) {
        SetTextColor(dc, editor.frame.backColor);
        SetBkColor(dc, editor.frame.textColor);
    }
    TextOut(dc, x, y, line.text + textColumn, count);
    if (swap) {
        SetTextColor(dc, editor.frame.textColor);
        SetBkColor(dc, editor.frame.backColor);
    }
    return static_cast<SHORT>(x + count * editor.frame.charWidth);
}

}  // namespace

// The window's background is never erased first (WM_ERASEBKGND does
// nothing): the text is drawn opaque, and only what it leaves is filled.
void PaintMainWindow(HWND hwnd) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    PaintText(ps.hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    EndPaint(hwnd, &ps);
}

void ApplyEditorColors(HWND hwnd) {
    // The window owns its device context: the colours stay for every paint.
    HDC dc = GetDC(hwnd);
    SetTextColor(dc, editor.frame.textColor);
    SetBkColor(dc, editor.frame.backColor);
    ReleaseDC(hwnd, dc);
    if (editor.frame.backBrush) DeleteObject(editor.frame.backBrush);
    editor.frame.backBrush = CreateSolidBrush(editor.frame.backColor);
}

// Draws every cell of the rectangle: the lines' characters, and the
// background after each line's end and in the rows below the last line.
void PaintText(HDC dc, SHORT left, SHORT top, SHORT right, SHORT bottom) {
    SHORT firstColumn = static_cast<SHORT>(left / editor.frame.charWidth);
    SHORT x = static_cast<SHORT>(firstColumn * editor.frame.charWidth);
    SHORT lastColumn = static_cast<SHORT>(right / editor.frame.charWidth + 1);
    SHORT firstRow = static_cast<SHORT>(top / editor.frame.lineHeight);
    SHORT y = static_cast<SHORT>(firstRow * editor.frame.lineHeight);
    SHORT lastRow = static_cast<SHORT>(bottom / editor.frame.lineHeight + 1);
    SHORT lineIndex = static_cast<SHORT>(firstRow + editor.view.topLine);
    if (static_cast<WORD>(lineIndex) >= static_cast<WORD>(editor.document.lineCount)) {
        FillBackground(dc, left, top, right, bottom);
        return;
    }

    SHORT textColumn = static_cast<SHORT>(firstColumn + editor.view.leftColumn);
    SHORT maxChars = static_cast<SHORT>(lastColumn - firstColumn + 1);
    SHORT rows = static_cast<SHORT>(lastRow - firstRow);
    if (static_cast<WORD>(editor.document.lineCount - lineIndex) < static_cast<WORD>(rows))
        rows = static_cast<SHORT>(editor.document.lineCount - lineIndex);

    // Painting may interrupt an edit: it reads with a reader of its own
    // and leaves the editing cursor where it stands.
    LineReader line;
    OpenLineReader(&line, lineIndex);
    for (SHORT i = 0; i < rows; ++i) {
        SHORT rowTop = static_cast<SHORT>(y + i * editor.frame.lineHeight);
        SHORT end = PaintRow(dc, x, rowTop, line, textColumn, maxChars);
        FillBackground(dc, end > left ? end : left, rowTop, right,
                       static_cast<SHORT>(rowTop + editor.frame.lineHeight));
        if (!ReadNextLine(&line)) rows = static_cast<SHORT>(i + 1);
    }
    CloseLineReader(&line);
    FillBackground(dc, left, static_cast<SHORT>(y + rows * editor.frame.lineHeight), right, bottom);
}
