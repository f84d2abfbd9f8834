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
    SHORT last = static_cast<SHORT>(kMaxLineChars + 1 - editor.visibleColumns);
    return last > 0 ? last : 0;
}

void ColumnLeft() {
    if (editor.caretColumn > editor.leftColumn) {
        editor.caretColumn--;
    } else if (editor.leftColumn > 0) {
        ScrollTextArea(1, 0);
        editor.leftColumn--;
        editor.caretColumn--;
    }
}

void ColumnRight() {
    if (editor.caretColumn < LastCaretColumnInView()) {
        if (editor.caretColumn < kMaxLineChars) editor.caretColumn++;
    } else if (editor.leftColumn < LastLeftColumn()) {
        ScrollTextArea(-1, 0);
        editor.leftColumn++;
        editor.caretColumn = CaretColumnLimit(editor.caretColumn + 1);
    }
}

void PageLeft(SHORT offset) {
    editor.leftColumn = static_cast<SHORT>(editor.leftColumn - editor.visibleColumns);
    editor.caretColumn = CaretColumnLimit(editor.leftColumn + offset);
    if (editor.leftColumn < 0) editor.leftColumn = editor.caretColumn = 0;
    RepaintTextArea();
}

void PageRight(SHORT offset) {
    editor.leftColumn = static_cast<SHORT>(editor.leftColumn + editor.visibleColumns);
    editor.caretColumn = CaretColumnLimit(editor.leftColumn + offset);
    if (editor.leftColumn > LastLeftColumn()) {
        editor.leftColumn = LastLeftColumn();
        editor.caretColumn = kMaxLineChars;
    }
    RepaintTextArea();
}

void ThumbTo(WORD page) {
    editor.caretColumn = CaretColumnLimit(static_cast<SHORT>(page) * editor.visibleColumns);
    editor.leftColumn = editor.caretColumn;
    RepaintTextArea();
}

void LineStart() {
    editor.caretColumn = 0;
    if (editor.leftColumn != 0) {
        editor.leftColumn = 0;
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
    int left = editor.leftColumn + kWheelStep * notches;
    if (notches > 0 && left > LastLeftColumn())
        left = LastLeftColumn() > editor.leftColumn ? LastLeftColumn() : editor.leftColumn;
    if (left < 0) left = 0;
    SHORT moved = static_cast<SHORT>(left - editor.leftColumn);
    if (moved == 0) return;
    if (moved > -editor.visibleColumns && moved < editor.visibleColumns)
        ScrollTextArea(static_cast<SHORT>(-moved), 0);
    else
        RepaintTextArea();
    editor.leftColumn = static_cast<SHORT>(left);
    editor.caretColumn = CaretColumnLimit(editor.caretColumn + moved);
    PlaceCaret();
    RefreshPositionDisplay();
}

// Codes other than these only place the caret and set the thumb again.
void ScrollHorizontally(HWND control, WORD code, WORD position, WORD) {
    SHORT offset = static_cast<SHORT>(editor.caretColumn - editor.leftColumn);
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
    SetScrollPos(control, SB_CTL, static_cast<SHORT>(editor.caretColumn / editor.visibleColumns),
                 TRUE);
    RefreshPositionDisplay();
}
