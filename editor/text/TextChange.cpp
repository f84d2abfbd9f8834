// SPDX-License-Identifier: MIT
// The notice being gathered during an edit step, and its handler.
#include "text/TextChange.h"

namespace {

TextChangeHandler handler = nullptr;

const TextChange kNoChange = {-1, -1, FALSE, FALSE, 0, 0};
TextChange pending = kNoChange;
// The notice is still the one line NoteLineOpened took, whose cells its
// caller may name.
BOOL narrowable = FALSE;

void Widen(SHORT first, SHORT last) {
    if (pending.firstLine < 0 || first < pending.firstLine) pending.firstLine = first;
    if (last > pending.lastLine) pending.lastLine = last;
    pending.cells = FALSE;
    narrowable = FALSE;
}

}  // namespace

void SetTextChangeHandler(TextChangeHandler newHandler) {
    handler = newHandler;
}

void SendTextChange() {
    TextChange change = pending;
    DropTextChange();
    if (handler) handler(&change);
}

void DropTextChange() {
    pending = kNoChange;
    narrowable = FALSE;
}

// A line taken again, or after another change, shows its whole row: its
// first caller may have changed any of its cells.
void NoteLineOpened(SHORT line) {
    if (pending.firstLine >= 0) {
        Widen(line, line);
        return;
    }
    pending.firstLine = pending.lastLine = line;
    narrowable = TRUE;
}

void NoteCellsChanged(SHORT line, SHORT firstColumn, SHORT endColumn) {
    if (!narrowable || pending.firstLine != line) {
        Widen(line, line);
        return;
    }
    if (!pending.cells || firstColumn < pending.firstColumn) pending.firstColumn = firstColumn;
    if (!pending.cells || endColumn > pending.endColumn) pending.endColumn = endColumn;
    pending.cells = TRUE;
}

void NoteLinesChanged(SHORT first, SHORT last) {
    if (last >= first) Widen(first, last);
}

void NoteLinesMoved(SHORT line) {
    Widen(line, line);
    pending.linesMoved = TRUE;
}
