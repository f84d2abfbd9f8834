// SPDX-License-Identifier: MIT
// BlockCut: the marked block put on the clipboard, then taken out of the
// document; the caret stays on its line, or on the line that followed the
// block when its line was cut. The view stays where it was while the
// caret's row is still in it.
#include "EditorState.h"
#include "blocks/Blocks.h"
#include "text/LineEdit.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

// How many lines of the block stand before the caret's line: those above
// it when it is in the block, all when the block lies above it, else none.
SHORT BlockLinesBeforeCaret(void) {
    SHORT lines = 0;
    HANDLE stop = NodeAfter(editor.block.blockLast);
    for (HANDLE node = editor.block.blockFirst; node != stop; node = NodeAfter(node), ++lines)
        if (node == editor.document.currentLine) return lines;
    for (HANDLE node = NodeBefore(editor.document.currentLine);
         node && node != editor.document.headNode; node = NodeBefore(node))
        if (node == editor.block.blockLast) return lines;
    return 0;
}

}  // namespace

void BlockCut(HWND) {
    if (!ToClipboard(editor.block.blockFirst, editor.block.blockLast))
        return;  // nothing is removed
    SHORT before = BlockLinesBeforeCaret();
    RemoveLines(editor.block.blockFirst, editor.block.blockLast,
                LineIndexOf(editor.block.blockFirst));
    editor.document.currentIndex = static_cast<SHORT>(editor.document.currentIndex - before);
    editor.block.blockMarked = 0;
    // Lines cut above the view's top bring the caret's line up past it:
    // the view then follows the caret, as Find and Goto Line place it.
    // Otherwise the view stays (the command then fills it again when the
    // document now ends above its bottom).
    SHORT row = static_cast<SHORT>(editor.document.currentIndex - editor.view.topLine);
    if (row < 0 || row >= editor.frame.visibleRows) CenterCaretLine();
}
