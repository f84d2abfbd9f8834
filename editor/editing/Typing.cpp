// Typing: a character arriving as WM_CHAR is inserted at the caret, or
// replaces the character there in overwrite mode. A gap between the line's
// end and the caret is first filled with spaces, so the character lands
// where the caret shows it. Only the changed cells of the row are painted.
#include <cstring>

#include "EditorState.h"
#include "editing/Editing.h"
#include "editing/EditingInternal.h"
#include "frame/Frame.h"
#include "text/LineList.h"

namespace {

// Pads the line with spaces up to the caret; returns the new length.
SHORT PadToCaret(char *text, SHORT length) {
    if (editor.caretColumn <= length) return length;
    std::memset(text + length, ' ', static_cast<size_t>(editor.caretColumn - length));
    text[editor.caretColumn] = 0;
    return editor.caretColumn;
}

// A full line keeps 255 characters: its last one is pushed out.
void InsertAtCaret(char *text, SHORT length, char ch) {
    SHORT at = editor.caretColumn;
    if (length == 255)
        std::memmove(text + at + 1, text + at, static_cast<size_t>(254 - at));
    else
        std::memmove(text + at + 1, text + at, static_cast<size_t>(length - at + 1));
    text[at] = ch;
    editor.caretColumn++;
    SHORT newLength = static_cast<SHORT>(length == 255 ? 255 : length + 1);
    InvalidateCaretRow(CellLeft(at), CellLeft(newLength), FALSE);
}

void OverwriteAtCaret(char *text, SHORT length, char ch) {
    SHORT at = editor.caretColumn;
    text[at] = ch;
    editor.caretColumn++;
    if (length < editor.caretColumn) text[editor.caretColumn] = 0;
    InvalidateCaretRow(CellLeft(at), CellLeft(editor.caretColumn), FALSE);
}

void FinishTyping() {
    UpdateWindow(editor.mainWindow);
    PlaceCaret();
    InvalidateRect(editor.positionWindow, nullptr, TRUE);
    UpdateWindow(editor.positionWindow);
}

// The editing form of the caret's line, given a line first when it stands
// on none; NULL for what cannot be typed: a NUL (it would end the line at
// the caret), a line too long to edit, no memory for the form or the line.
char *LineToTypeInto(WORD ch) {
    if (ch == 0 || !GiveCaretALine()) return nullptr;
    return ExpandLine(editor.currentLine);
}

// Backspace, Tab and Enter pressed on their own (8, 9, 13) follow their
// keys' work; every other control character a key brings (Escape,
// Ctrl+letter, Ctrl+Backspace's 127) is no text.
bool IsControlCharacter(WORD ch) {
    if (ch == 8 || ch == 9 || ch == 13) return GetKeyState(VK_CONTROL) < 0;
    return ch < 32 || ch == 127;
}

}  // namespace

// Backspace, Tab and Enter also arrive here as characters: they type
// nothing but mark the document as changed. Other control characters are
// taken and ignored, without a beep.
SHORT TypeChar(WORD ch) {
    if (IsControlCharacter(ch)) return 1;
    if (editor.caretColumn > 254) {
        MessageBeep(0);
        return 0;
    }
    if (ch == 8 || ch == 9 || ch == 13) {
        editor.modified = 1;
        FinishTyping();
        return 1;
    }
    char *text = LineToTypeInto(ch);
    if (!text) {
        MessageBeep(0);
        return 0;
    }
    editor.lineText = text;
    editor.modified = 1;
    SHORT unpadded = LineLength(editor.currentLine);
    SHORT length = PadToCaret(text, unpadded);
    // The spaces of a marked line show in its colours, not the background's.
    if (length > unpadded && editor.blockMarked && IsLineMarked(editor.currentLine))
        InvalidateCaretRow(CellLeft(unpadded), CellLeft(length), FALSE);
    if (editor.insertMode)
        InsertAtCaret(text, length, static_cast<char>(ch));
    else
        OverwriteAtCaret(text, length, static_cast<char>(ch));
    FollowCaretRight();
    FinishTyping();
    return 1;
}
