// SPDX-License-Identifier: MIT
// The lines around the caret and the screen geometry the editing sources
// share.
#include "EditorState.h"
#include "editing/EditingInternal.h"
#include "text/LineEdit.h"
#include "text/LineList.h"
#include "view/View.h"

// --- the lines around the caret -----------------------------------------

BOOL CaretOnLine() {
    return IsDocumentLine(editor.currentLine);
}

HANDLE LineAfter(HANDLE node) {
    HANDLE after = NodeAfter(node);
    return IsDocumentLine(after) ? after : 0;
}

HANDLE LineBefore(HANDLE node) {
    HANDLE before = NodeBefore(node);
    return IsDocumentLine(before) ? before : 0;
}

BOOL IsLongLine(HANDLE node) {
    return LineLength(node) > kMaxLineChars;
}

SHORT LineEndColumn(HANDLE node) {
    return CaretColumnLimit(LineLength(node));
}

void CaretToLineEnd() {
    editor.caretColumn = LineEndColumn(editor.currentLine);
    SHORT left = static_cast<SHORT>(editor.caretColumn - editor.visibleColumns + 1);
    if (left < 0) left = 0;
    if (left != editor.leftColumn) {
        editor.leftColumn = left;
        RepaintTextArea();
    }
}

BOOL GiveCaretALine() {
    if (CaretOnLine()) return TRUE;
    // The new line is a change, even if nothing is typed into it.
    HANDLE line = InsertEmptyLine(editor.tailNode, editor.lineCount);
    if (!line) return FALSE;
    editor.currentLine = line;
    editor.currentIndex = static_cast<SHORT>(editor.lineCount - 1);
    return TRUE;
}

void StepCaretLineDown() {
    HANDLE after = LineAfter(editor.currentLine);
    if (!after) return;
    HANDLE reached = StepDownEditing(editor.currentLine, &editor.lineText);
    if (reached == after) {
        editor.currentLine = after;
        return;
    }
    // The next line keeps its compact form. A line that cannot be shrunk
    // stays expanded and valid: that costs memory, nothing else.
    (void)CompactLine(editor.currentLine);
    editor.currentLine = after;
    editor.currentIndex++;
}

// --- the screen ---------------------------------------------------------

SHORT CellLeft(SHORT column) {
    return static_cast<SHORT>((column - editor.leftColumn) * editor.charWidth);
}

SHORT LastCaretColumnInView() {
    return static_cast<SHORT>(editor.leftColumn + editor.visibleColumns - 1);
}

void FollowCaretRight() {
    SHORT beyond = static_cast<SHORT>(editor.caretColumn - LastCaretColumnInView());
    if (beyond <= 0) return;
    ScrollTextArea(static_cast<SHORT>(-beyond), 0);
    editor.leftColumn = static_cast<SHORT>(editor.leftColumn + beyond);
}

SHORT CaretColumnLimit(int column) {
    return static_cast<SHORT>(column < 0 ? 0 : column > kMaxLineChars ? kMaxLineChars : column);
}
