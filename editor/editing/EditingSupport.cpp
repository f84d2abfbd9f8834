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
    return IsDocumentLine(editor.document.currentLine);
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
    editor.view.caretColumn = LineEndColumn(editor.document.currentLine);
    SHORT left = static_cast<SHORT>(editor.view.caretColumn - editor.frame.visibleColumns + 1);
    if (left < 0) left = 0;
    if (left != editor.view.leftColumn) {
        editor.view.leftColumn = left;
        RepaintTextArea();
    }
}

BOOL GiveCaretALine() {
    if (CaretOnLine()) return TRUE;
    // The new line is a change, even if nothing is typed into it.
    HANDLE line = InsertEmptyLine(editor.document.tailNode, editor.document.lineCount);
    if (!line) return FALSE;
    editor.document.currentLine = line;
    editor.document.currentIndex = static_cast<SHORT>(editor.document.lineCount - 1);
    return TRUE;
}

void StepCaretLineDown() {
    HANDLE after = LineAfter(editor.document.currentLine);
    if (!after) return;
    HANDLE reached = StepDownEditing(editor.document.currentLine, &editor.document.lineText);
    if (reached == after) {
        editor.document.currentLine = after;
        return;
    }
    // The next line keeps its compact form. A line that cannot be shrunk
    // stays expanded and valid: that costs memory, nothing else.
    (void)CompactLine(editor.document.currentLine);
    editor.document.currentLine = after;
    editor.document.currentIndex++;
}

// --- the screen ---------------------------------------------------------

SHORT CellLeft(SHORT column) {
    return static_cast<SHORT>((column - editor.view.leftColumn) * editor.frame.charWidth);
}

SHORT LastCaretColumnInView() {
    return static_cast<SHORT>(editor.view.leftColumn + editor.frame.visibleColumns - 1);
}

void FollowCaretRight() {
    SHORT beyond = static_cast<SHORT>(editor.view.caretColumn - LastCaretColumnInView());
    if (beyond <= 0) return;
    ScrollTextArea(static_cast<SHORT>(-beyond), 0);
    editor.view.leftColumn = static_cast<SHORT>(editor.view.leftColumn + beyond);
}

SHORT CaretColumnLimit(int column) {
    return static_cast<SHORT>(column < 0 ? 0 : column > kMaxLineChars ? kMaxLineChars : column);
}
