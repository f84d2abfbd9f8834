// BlockPaste: the clipboard's lines inserted above the caret's line. The
// caret keeps its line and its row: the view moves down with it, and the
// new lines fill the rows above it (the command then pulls a view that
// shows rows below the document's end back up).
#include "EditorState.h"
#include "blocks/Blocks.h"
#include "frame/Frame.h"

void BlockPaste(HWND window) {
    SHORT pasted = static_cast<SHORT>(FromClipboard(editor.currentLine));
    editor.lineCount = static_cast<SHORT>(editor.lineCount + pasted);
    editor.currentIndex = static_cast<SHORT>(editor.currentIndex + pasted);
    editor.topLine = static_cast<SHORT>(editor.topLine + pasted);
    InvalidateRect(window, &editor.textRect, TRUE);
    UpdateScrollBars();
    RefreshPositionDisplay();
}
