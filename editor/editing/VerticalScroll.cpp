// SPDX-License-Identifier: MIT
// The main window's own vertical scroll bar, and the keys that act through
// it (Page Up, Page Down, Ctrl+Home, Ctrl+End). The bar counts in pages of
// visibleRows lines; its thumb shows the page that holds the caret.
#include "EditorState.h"
#include "editing/Editing.h"
#include "editing/EditingInternal.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

// The line button up: the caret moves a line, the view only when the
// caret is on the top row.
void LineUp() {
    if (editor.currentIndex <= editor.topLine && editor.topLine > 0) {
        ScrollTextArea(0, 1);
        editor.topLine--;
    }
    editor.currentLine = LinePrev(editor.currentLine);
}

void LineDown() {
    if (editor.currentIndex >= editor.topLine + editor.visibleRows - 1 &&
        editor.topLine < editor.lineCount - editor.visibleRows) {
        ScrollTextArea(0, -1);
        editor.topLine++;
    }
    editor.currentLine = LineNext(editor.currentLine);
}

// A page or thumb move to a new top line: the caret keeps its row on the
// screen, or goes to the last line when the view has reached the end.
void ViewFrom(SHORT top, SHORT offset) {
    SHORT lastTop = static_cast<SHORT>(editor.lineCount - editor.visibleRows);
    if (top > lastTop) {
        editor.topLine = lastTop > 0 ? lastTop : 0;
        SeekLine(static_cast<SHORT>(editor.lineCount - 1));
    } else {
        editor.topLine = top;
        SeekLine(static_cast<SHORT>(offset + top));
    }
    RepaintTextArea();
}

void PageUpView(SHORT offset) {
    SHORT top = static_cast<SHORT>(editor.topLine - editor.visibleRows);
    if (top < 0) {
        editor.topLine = 0;
        SeekLine(0);
    } else {
        editor.topLine = top;
        SeekLine(static_cast<SHORT>(offset + top));
    }
    RepaintTextArea();
}

BOOL DocumentHasLines() {
    return LineAfter(editor.headNode) != 0;
}

void DocumentTop() {
    if (DocumentHasLines()) {
        editor.currentIndex = -1;
        editor.currentLine = LineNext(editor.headNode);
    }
    if (editor.topLine != 0) {
        editor.topLine = 0;
        RepaintTextArea();
    }
    editor.caretColumn = 0;
    if (editor.leftColumn != 0) {
        editor.leftColumn = 0;
        RepaintTextArea();
    }
}

// The caret goes just after the last character of the last line; a line
// longer than the view puts the caret at the right edge.
void DocumentBottom() {
    if (!DocumentHasLines()) return;  // no line to land on
    SHORT top = static_cast<SHORT>(editor.lineCount - editor.visibleRows);
    if (top < 0) top = 0;
    if (top != editor.topLine) {
        editor.topLine = top;
        RepaintTextArea();
    }
    editor.currentIndex = editor.lineCount;
    editor.currentLine = LinePrev(editor.tailNode);
    CaretToLineEnd();
}

}  // namespace

void WheelVertically(SHORT notches) {
    SHORT lastTop = static_cast<SHORT>(editor.lineCount - editor.visibleRows);
    int top = editor.topLine - kWheelStep * notches;
    if (notches < 0 && top > lastTop) top = lastTop > editor.topLine ? lastTop : editor.topLine;
    if (top < 0) top = 0;
    SHORT moved = static_cast<SHORT>(top - editor.topLine);
    if (moved == 0) return;
    int line = editor.currentIndex + moved;
    if (line > editor.lineCount - 1) line = editor.lineCount - 1;
    if (moved > -editor.visibleRows && moved < editor.visibleRows)
        ScrollTextArea(0, static_cast<SHORT>(-moved));
    else
        RepaintTextArea();
    editor.topLine = static_cast<SHORT>(top);
    SeekLine(static_cast<SHORT>(line));
    PlaceCaret();
    SetScrollPos(editor.mainWindow, SB_VERT,
                 static_cast<SHORT>(editor.currentIndex / editor.visibleRows), TRUE);
    RefreshPositionDisplay();
}

// Codes other than these (the thumb's tracking, the end of a press) only
// place the caret and set the thumb again. Nothing here paints at once:
// the uncovered rows and the repainted area are drawn by the next paint.
void ScrollVertically(HWND window, WORD code, WORD position, WORD) {
    SHORT offset = static_cast<SHORT>(editor.currentIndex - editor.topLine);
    switch (code) {
        case SB_LINEUP:
            LineUp();
            break;
        case SB_LINEDOWN:
            LineDown();
            break;
        case SB_PAGEUP:
            PageUpView(offset);
            break;
        case SB_PAGEDOWN:
            ViewFrom(static_cast<SHORT>(editor.topLine + editor.visibleRows), offset);
            break;
        case SB_THUMBPOSITION:
            ViewFrom(static_cast<SHORT>(static_cast<SHORT>(position) * editor.visibleRows), offset);
            break;
        case SB_TOP:
            DocumentTop();
            break;
        case SB_BOTTOM:
            DocumentBottom();
            break;
        default:
            break;
    }
    PlaceCaret();
    SetScrollPos(window, SB_VERT, static_cast<SHORT>(editor.currentIndex / editor.visibleRows),
                 TRUE);
    RefreshPositionDisplay();
}
