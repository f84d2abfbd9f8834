// SPDX-License-Identifier: MIT
// Delete and Backspace: the character at the caret goes, or, at or beyond
// the end of the line, the next line is joined on at the caret after the
// gap is filled with spaces. A joined line keeps at most 254 characters
// (255 when the caret stood at 255); what does not fit is lost.
//
// Sections: what a deletion would touch; the join; the two keys.
#include <cstring>

#include "EditorState.h"
#include "blocks/Blocks.h"
#include "editing/Editing.h"
#include "editing/EditingInternal.h"
#include "text/History.h"
#include "text/LineEdit.h"
#include "text/LineList.h"
#include "text/TextChange.h"

namespace {

// --- what a deletion would touch ----------------------------------------

// A deletion at `column` of `line` changes that line, and when the column
// is at or beyond its end also the next line, which it joins on. Neither
// may be too long to edit, or its text would be cut.
BOOL DeletionTouchesLongLine(HANDLE line, SHORT column) {
    if (IsLongLine(line)) return TRUE;
    if (column < LineLength(line)) return FALSE;
    HANDLE next = LineAfter(line);
    return next && IsLongLine(next);
}

// Where CaretLeft will put the caret: the line and the column.
void PlaceLeftOfCaret(HANDLE *line, SHORT *column) {
    *line = editor.document.currentLine;
    *column = 0;
    if (editor.view.caretColumn > 0) {
        *column = static_cast<SHORT>(editor.view.caretColumn - 1);
    } else if (editor.document.currentIndex != 0) {
        if (HANDLE before = LineBefore(editor.document.currentLine)) {
            *line = before;
            *column = LineEndColumn(before);
        }
    }
}

// --- the join -----------------------------------------------------------

// Joins `next` onto the caret's line at the caret; `text` is the caret
// line's editing form and `length` its length.
void JoinNextLine(char *text, SHORT length, HANDLE next) {
    SHORT at = editor.view.caretColumn;
    if (at > length) std::memset(text + length, ' ', static_cast<size_t>(at - length));
    text[at] = 0;
    const char *from = LockLineText(next);
    SHORT taken = static_cast<SHORT>(lstrlen(from));
    if (at + taken > kMaxLineChars)
        taken = static_cast<SHORT>(at >= kMaxLineChars - 1 ? 0 : kMaxLineChars - 1 - at);
    std::memcpy(text + at, from, static_cast<size_t>(taken));
    text[at + taken] = 0;
    UnlockLineText(next);
    BlockLineRemoved(next);
    RemoveLine(next, static_cast<SHORT>(editor.document.currentIndex + 1));
}

// The caret does not move and the view does not scroll. Deleting the
// character at the caret repaints the rest of the row; a join repaints the
// text area.
void DeleteAtCaret() {
    if (!CaretOnLine()) return;
    char *text = DeletionTouchesLongLine(editor.document.currentLine, editor.view.caretColumn)
                     ? nullptr
                     : ExpandLine(editor.document.currentLine);
    if (!text) {
        MessageBeep(0);
        return;
    }
    editor.document.lineText = text;
    SHORT length = LineLength(editor.document.currentLine);
    SHORT at = editor.view.caretColumn;
    if (at < length) {
        EditLineText(editor.document.currentLine,
                     editor.document.currentIndex);  // expanded: no allocation
        std::memmove(text + at, text + at + 1, static_cast<size_t>(length - at));
        // To a pixel at or beyond the old end of the line.
        NoteCellsChanged(editor.document.currentIndex, at, static_cast<SHORT>(length + at + 1));
    } else if (HANDLE next = LineAfter(editor.document.currentLine)) {
        EditLineText(editor.document.currentLine, editor.document.currentIndex);
        JoinNextLine(text, length, next);
    }
}

// At column 0 of the first line the caret cannot move, so the character at
// the caret itself is deleted (insert mode) or blanked (overwrite mode). The
// line to change takes its editing form before the caret moves, so that a
// Backspace refused (a line too long to edit, no memory) leaves the caret
// where it was.
void BackspaceAtCaret() {
    if (!CaretOnLine()) return;
    HANDLE line;
    SHORT column;
    PlaceLeftOfCaret(&line, &column);
    BOOL changes = editor.frame.insertMode || column < LineLength(line);
    BOOL refused = editor.frame.insertMode ? DeletionTouchesLongLine(line, column)
                                           : changes && IsLongLine(line);
    if (!refused && changes) refused = ExpandLine(line) == nullptr;
    if (refused) {
        MessageBeep(0);
        return;
    }
    CaretLeft(0);
    if (editor.frame.insertMode) {
        DeleteAtCaret();
        return;
    }
    if (changes) {
        // Expanded above: no allocation.
        editor.document.lineText =
            EditLineText(editor.document.currentLine, editor.document.currentIndex);
        editor.document.lineText[editor.view.caretColumn] = ' ';
        NoteCellsChanged(editor.document.currentIndex, editor.view.caretColumn,
                         static_cast<SHORT>(editor.view.caretColumn + 1));
    }
}

}  // namespace

// --- the two keys -------------------------------------------------------

// A run of Delete and Backspace at one place is one step of the history.
void DeleteChar(WORD) {
    BeginEditStep(kStepDeleting);
    DeleteAtCaret();
    EndEditStep();
}

void Backspace(WORD) {
    BeginEditStep(kStepDeleting);
    BackspaceAtCaret();
    EndEditStep();
}
