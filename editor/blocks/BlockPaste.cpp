// SPDX-License-Identifier: MIT
// BlockPaste, BlockPastePrimary: the lines of the clipboard or of the
// primary selection inserted above the caret's line. The
// caret keeps its line and its row: the view moves down with it, and the
// new lines fill the rows above it (the command then pulls a view that
// shows rows below the document's end back up).
#include "EditorState.h"
#include "blocks/Blocks.h"
#include "text/LineEdit.h"
#include "view/View.h"

namespace {

// The rows above the caret's keep their lines, which move up on the screen.
void KeepCaretRow(SHORT pasted) {
    LinesInserted(editor.document.currentIndex, pasted);
    editor.document.currentIndex = static_cast<SHORT>(editor.document.currentIndex + pasted);
    editor.view.topLine = static_cast<SHORT>(editor.view.topLine + pasted);
    ScrollTextArea(0, static_cast<SHORT>(-pasted));
}

}  // namespace

void BlockPaste(HWND) {
    KeepCaretRow(static_cast<SHORT>(FromClipboard(editor.document.currentLine)));
    OfferBlockAsPrimary();
}

WORD BlockPastePrimary(HWND) {
    WORD pasted = FromPrimary(editor.document.currentLine);
    KeepCaretRow(static_cast<SHORT>(pasted));
    // The new block is the selection's own text: it is not offered back to
    // take the selection from its program.
    editor.block.primaryStale = 0;
    return pasted;
}
