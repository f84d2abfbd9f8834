// SPDX-License-Identifier: MIT
// The tab marks and the Tab key: the caret goes to the column after the
// next marked one, typing spaces in insert mode.
#include "EditorState.h"
#include "editing/Editing.h"
#include "editing/EditingInternal.h"
#include "text/History.h"
#include "text/LineList.h"

SHORT tabStops[kTabColumns];

// Every column c with c + 1 a multiple of five: 4, 9, ..., 254.
void MarkTabStops() {
    for (SHORT c = 0; c < kTabColumns; ++c) tabStops[c] = (c + 1) % 5 == 0 ? 1 : 0;
}

// The column tested is the one the caret stood on before each step, so the
// caret ends one past the first mark at or after where it started. Column
// 254 is marked, so a Tab from 0 to 254 ends at 255 at the latest; from 255
// it takes one step that cannot be made (a refused space, or none at all).
static void MoveToTabStop() {
    if (!GiveCaretALine()) {
        MessageBeep(0);
        return;
    }
    for (SHORT c = editor.view.caretColumn;; ++c) {
        if (editor.frame.insertMode) {
            SHORT before = editor.view.caretColumn;
            TypeChar(' ');
            if (editor.view.caretColumn == before) return;  // refused: the beep has told
        } else if (editor.view.caretColumn < kMaxLineChars) {
            editor.view.caretColumn++;
        }
        if (c >= kTabColumns || tabStops[c]) return;
    }
}

// Each Tab is one step of the history, whatever it typed.
void TabToStop(WORD) {
    BeginEditStep(kStepCommand);
    MoveToTabStop();
    EndEditStep();
}
