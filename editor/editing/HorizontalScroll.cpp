// SPDX-License-Identifier: MIT
// The horizontal scroll-bar control along the bottom edge, and the keys
// that act through it (Home, End). The bar counts in pages of
// visibleColumns columns over the 255 a line can hold; its thumb shows the
// page that holds the caret. The caret's line never changes here.
#include "EditorState.h"
#include "editing/Editing.h"
#include "editing/EditingInternal.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

// The last leftColumn a move may reach: column 255 in the last whole
// cell; never below 0, also when more than 255 columns are visible.
SHORT LastLeftColumn() {
    SHORT last = static_cast<SHORT>(kMaxLineChars + 1 - editor.frame.visibleColumns);
    return last > 0 ? last : 0;
}

void ColumnLeft() {
    if (editor.view.caretColumn > editor.view.leftColumn) {
        editor.view.caretColumn--;
    } else if (editor.view.leftColumn > 0) {
        ScrollTextArea(1, 0);
        editor.view.leftColumn--;
        editor.view.caretColumn--;
    }
}

void ColumnRight() {
    if (editor.view.caretColumn < LastCaretColumnInView()) {
        if (editor.view.caretColumn < kMaxLineChars) editor.view.caretColumn++;
    } else if (editor.view.leftColumn < LastLeftColumn()) {
        ScrollTextArea(-1, 0);
        editor.view.leftColumn++;
        editor.view.caretColumn = CaretColumnLimit(editor.view.caretColumn + 1);
    }
}

void PageLeft(SHORT offset) {
    editor.view.leftColumn =
        static_cast<SHORT>(editor.view.leftColumn - editor.frame.visibleColumns);
    editor.view.caretColumn = CaretColumnLimit(editor.view.leftColumn + offset);
    if (editor.view.leftColumn < 0) editor.view.leftColumn = editor.view.caretColumn = 0;
    RepaintTextArea();
}

void PageRight(SHORT offset) {
    editor.view.leftColumn =
        static_cast<SHORT>(editor.view.leftColumn + editor.frame.visibleColumns);
    editor.view.caretColumn = CaretColumnLimit(editor.view.leftColumn + offset);
    if (editor.view.leftColumn > LastLeftColumn()) {
        editor.view.leftColumn = LastLeftColumn();
        editor.view.caretColumn = kMaxLineChars;
    }
    RepaintTextArea();
}

void ThumbTo(WORD page) {
    editor.view.caretColumn =
        CaretColumnLimit(static_cast<SHORT>(page) * editor.frame.visibleColumns);
    editor.view.leftColumn = editor.view.caretColumn;
    RepaintTextArea();
}

void LineStart() {
    editor.view.caretColumn = 0;
    if (editor.view.leftColumn != 0) {
        editor.view.leftColumn = 0;
        RepaintTextArea();
    }
}

// Just after the line's last character; a line longer than the view puts
// the caret at the right edge.
void LineEnd() {
    if (!CaretOnLine()) return;  // no line, no end
    CaretToLineEnd();
}

}  // namespace

void WheelSideways(SHORT notches) {
    int left = editor.view.leftColumn + kWheelStep * notches;
    if (notches > 0 && left > LastLeftColumn())
        left =
            LastLeftColumn() > editor.view.leftColumn ? LastLeftColumn() : editor.view.leftColumn;
    if (left < 0) left = 0;
    SHORT moved = static_cast<SHORT>(left - editor.view.leftColumn);
    if (moved == 0) return;
    if (moved > -editor.frame.visibleColumns && moved < editor.frame.visibleColumns)
        ScrollTextArea(static_cast<SHORT>(-moved), 0);
    else
        RepaintTextArea();
    editor.view.leftColumn = static_cast<SHORT>(left);
    editor.view.caretColumn = CaretColumnLimit(editor.view.caretColumn + moved);
    PlaceCaret();
    RefreshPositionDisplay();
}

// Codes other than these only place the caret and set the thumb again.
void ScrollHorizontally(HWND control, WORD code, WORD position, WORD) {
    SHORT offset = static_cast<SHORT>(editor.view.caretColumn - editor.view.leftColumn);
    switch (code) {
        case SB_LINEUP:
            ColumnLeft();
            break;
        case SB_LINEDOWN:
            ColumnRight();
            break;
        case SB_PAGEUP:
            PageLeft(offset);
            break;
        case SB_PAGEDOWN:
            PageRight(offset);
            break;
        case SB_THUMBPOSITION:
            ThumbTo(position);
            break;
        case SB_TOP:
            LineStart();
            break;
        case SB_BOTTOM:
            LineEnd();
            break;
        default:
            break;
    }
    PlaceCaret();
    SetScrollPos(control, SB_CTL,
                 static_cast<SHORT>(editor.view.caretColumn / editor.frame.visibleColumns), TRUE);
    RefreshPositionDisplay();
}
