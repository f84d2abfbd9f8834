// SPDX-License-Identifier: MIT
// Enter: in insert mode the line is split at the caret (or, at column 0, an
// empty line opens above), the caret goes to column 0 of the line below and
// takes the indentation of the line above when automatic indentation is on;
// in overwrite mode the caret only goes to the start of the next line.
//
// A line longer than its editing form holds cannot be edited, but it can
// be split: Enter in insert mode breaks it at the caret as it stands, and
// the new line gets no indentation, so that nothing is added to a text the
// user is taking apart.
//
// Sections: the split; keeping the caret in view; indentation; the key.
#include "EditorState.h"
#include "editing/Editing.h"
#include "editing/EditingInternal.h"
#include "text/History.h"
#include "text/LineEdit.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

// --- the split ----------------------------------------------------------

// The text from the caret on moves to a new line after the caret's line,
// and the caret goes with it. FALSE, with nothing changed, when memory is
// short.
BOOL SplitAtCaret() {
    HANDLE old = editor.document.currentLine;
    SHORT at = editor.view.caretColumn;
    SHORT length = LineLength(old);
    BOOL cut = length > at;
    BOOL tooLong = length > kMaxLineChars;
    SHORT index = editor.document.currentIndex;
    char *oldText = cut && !tooLong ? EditLineText(old, index) : nullptr;
    if (cut && !tooLong && !oldText) return FALSE;
    HANDLE after = LineAfter(old);
    HANDLE line =
        InsertEmptyLine(after ? after : editor.document.tailNode, static_cast<SHORT>(index + 1));
    if (!line) return FALSE;
    if (tooLong && !BreakLineText(old, index, at, line)) {
        RemoveLine(line, static_cast<SHORT>(index + 1));  // and lineCount goes back down
        return FALSE;
    }
    editor.document.currentLine = line;
    if (cut && !tooLong) {
        const char *from = LockLineText(old);
        editor.document.lineText = LockLineText(line);
        lstrcpy(editor.document.lineText, from + at);
        UnlockLineText(line);
        UnlockLineText(old);
        oldText[at] = 0;
    }
    editor.document.currentIndex++;
    return TRUE;
}

// A new empty line before the caret's line; the caret stays on its text,
// one line lower.
BOOL OpenLineAbove() {
    HANDLE line = InsertEmptyLine(editor.document.currentLine, editor.document.currentIndex);
    if (!line) return FALSE;
    editor.document.currentLine = line;
    StepCaretLineDown();
    return TRUE;
}

// --- keeping the caret in view ------------------------------------------

// The caret is at column 0 of a line that may lie just below the view.
void KeepCaretInView() {
    if (editor.document.currentIndex >= editor.view.topLine + editor.frame.visibleRows) {
        // Sideways the whole view changes; otherwise the rows move up one.
        if (editor.view.leftColumn != 0) {
            editor.view.leftColumn = 0;
            RepaintTextArea();
        } else {
            ScrollTextArea(0, -1);
        }
        editor.view.topLine++;
    } else if (editor.view.leftColumn != 0) {
        editor.view.leftColumn = 0;
        RepaintTextArea();
    }
}

// --- indentation --------------------------------------------------------

// Types as many spaces as the line above the caret starts with, each one
// typed as a key would type it, so that typing pads, scrolls and refuses as usual.
void IndentLikeLineAbove() {
    HANDLE above = LineBefore(editor.document.currentLine);
    if (!above) return;
    const char *text = LockLineText(above);
    SHORT spaces = 0;
    while (text[spaces] == ' ') spaces++;
    UnlockLineText(above);
    for (SHORT i = 0; i < spaces; ++i) TypeChar(' ');
}

// On the row after the last line (no line at all, or below the last after a
// cut) the caret is first given a line of its own.
void BreakLineAtCaret() {
    if (!GiveCaretALine()) {
        MessageBeep(0);
        return;
    }
    // Measured before the split: a long line is taken apart as it is.
    BOOL indent = editor.frame.insertMode && editor.frame.autoIndent &&
                  LineLength(editor.document.currentLine) <= kMaxLineChars;
    if (editor.frame.insertMode) {
        if (!(editor.view.caretColumn ? SplitAtCaret() : OpenLineAbove())) {
            MessageBeep(0);
            return;
        }
    } else if (editor.document.currentIndex + 1 < editor.document.lineCount) {
        StepCaretLineDown();
    }
    editor.view.caretColumn = 0;
    KeepCaretInView();
    if (indent) IndentLikeLineAbove();
}

}  // namespace

// --- the key ------------------------------------------------------------

// Enter and the indentation it types are one step of the history.
void CarriageReturn(WORD) {
    BeginEditStep(kStepCommand);
    BreakLineAtCaret();
    EndEditStep();
}

void ToggleAutoIndent(WORD) {
    editor.frame.autoIndent = editor.frame.autoIndent ? 0 : 1;
}
