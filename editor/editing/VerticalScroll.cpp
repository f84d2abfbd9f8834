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
    if (editor.document.currentIndex <= editor.view.topLine && editor.view.topLine > 0) {
        ScrollTextArea(0, 1);
        editor.view.topLine--;
    }
    editor.document.currentLine = LinePrev(editor.document.currentLine);
}

void LineDown() {
    if (editor.document.currentIndex >= editor.view.topLine + editor.frame.visibleRows - 1 &&
        editor.view.topLine < editor.document.lineCount - editor.frame.visibleRows) {
        ScrollTextArea(0, -1);
        editor.view.topLine++;
    }
    editor.document.currentLine = LineNext(editor.document.currentLine);
}

// A page or thumb move to a new top line: the caret keeps its row on the
// screen, or goes to the last line when the view has reached the end.
void ViewFrom(SHORT top, SHORT offset) {
    SHORT lastTop = static_cast<SHORT>(editor.document.lineCount - editor.frame.visibleRows);
    if (top > lastTop) {
        editor.view.topLine = lastTop > 0 ? lastTop : 0;
        SeekLine(static_cast<SHORT>(editor.document.lineCount - 1));
    } else {
        editor.view.topLine = top;
        SeekLine(static_cast<SHORT>(offset + top));
    }
    RepaintTextArea();
}

void PageUpView(SHORT offset) {
    SHORT top = static_cast<SHORT>(editor.view.topLine - editor.frame.visibleRows);
    if (top < 0) {
        editor.view.topLine = 0;
        SeekLine(0);
    } else {
        editor.view.topLine = top;
        SeekLine(static_cast<SHORT>(offset + top));
    }
    RepaintTextArea();
}

BOOL DocumentHasLines() {
    return LineAfter(editor.document.headNode) != 0;
}

void DocumentTop() {
    if (DocumentHasLines()) {
        editor.document.currentIndex = -1;
        editor.document.currentLine = LineNext(editor.document.headNode);
    }
    if (editor.view.topLine != 0) {
        editor.view.topLine = 0;
        RepaintTextArea();
    }
    editor.view.caretColumn = 0;
    if (editor.view.leftColumn != 0) {
        editor.view.leftColumn = 0;
        RepaintTextArea();
    }
}

// The caret goes just after the last character of the last line; a line
// longer than the view puts the caret at the right edge.
void DocumentBottom() {
    if (!DocumentHasLines()) return;  // no line to land on
    SHORT top = static_cast<SHORT>(editor.document.lineCount - editor.frame.visibleRows);
    if (top < 0) top = 0;
    if (top != editor.view.topLine) {
        editor.view.topLine = top;
        RepaintTextArea();
    }
    editor.document.currentIndex = editor.document.lineCount;
    editor.document.currentLine = LinePrev(editor.document.tailNode);
    CaretToLineEnd();
}

}  // namespace

void WheelVertically(SHORT notches) {
    SHORT lastTop = static_cast<SHORT>(editor.document.lineCount - editor.frame.visibleRows);
    int top = editor.view.topLine - kWheelStep * notches;
    if (notches < 0 && top > lastTop)
        top = lastTop > editor.view.topLine ? lastTop : editor.view.topLine;
    if (top < 0) top = 0;
    SHORT moved = static_cast<SHORT>(top - editor.view.topLine);
    if (moved == 0) return;
    int line = editor.document.currentIndex + moved;
    if (line > editor.document.lineCount - 1) line = editor.document.lineCount - 1;
    if (moved > -editor.frame.visibleRows && moved < editor.frame.visibleRows)
        ScrollTextArea(0, static_cast<SHORT>(-moved));
    else
        RepaintTextArea();
    editor.view.topLine = static_cast<SHORT>(top);
    SeekLine(static_cast<SHORT>(line));
    PlaceCaret();
    SetScrollPos(editor.frame.mainWindow, SB_VERT,
                 static_cast<SHORT>(editor.document.currentIndex / editor.frame.visibleRows), TRUE);
    RefreshPositionDisplay();
}

// Codes other than these (the thumb's tracking, the end of a press) only
// place the caret and set the thumb again. Nothing here paints at once:
// the uncovered rows and the repainted area are drawn by the next paint.
void ScrollVertically(HWND window, WORD code, WORD position, WORD) {
    SHORT offset = static_cast<SHORT>(editor.document.currentIndex - editor.view.topLine);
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
            ViewFrom(static_cast<SHORT>(editor.view.topLine + editor.frame.visibleRows), offset);
            break;
        case SB_THUMBPOSITION:
            ViewFrom(static_cast<SHORT>(static_cast<SHORT>(position) * editor.frame.visibleRows),
                     offset);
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
    SetScrollPos(window, SB_VERT,
                 static_cast<SHORT>(editor.document.currentIndex / editor.frame.visibleRows), TRUE);
    RefreshPositionDisplay();
}
