// SPDX-License-Identifier: MIT
// Typing: a character arriving as WM_CHAR is inserted at the caret, or
// replaces the character there in overwrite mode. A gap between the line's
// end and the caret is first filled with spaces, so the character lands
// where the caret shows it. Only the changed cells of the row are painted.
// In a document of UTF-8 bytes a character beyond ASCII goes in as its
// UTF-8 bytes, a cell each.
#include <cstring>

#include "EditorState.h"
#include "editing/Editing.h"
#include "editing/EditingInternal.h"
#include "files/TextFile.h"
#include "files/TextFileUtf8.h"
#include "text/History.h"
#include "text/LineEdit.h"
#include "text/LineList.h"
#include "text/TextChange.h"

namespace {

// Pads the line with spaces up to the caret; returns the new length.
SHORT PadToCaret(char *text, SHORT length) {
    if (editor.view.caretColumn <= length) return length;
    std::memset(text + length, ' ', static_cast<size_t>(editor.view.caretColumn - length));
    text[editor.view.caretColumn] = 0;
    return editor.view.caretColumn;
}

// A full line keeps 255 characters: its last ones are pushed out, in a
// document of UTF-8 bytes whole characters, never a part of one.
void InsertAtCaret(char *text, SHORT length, const char *bytes, SHORT n) {
    SHORT at = editor.view.caretColumn;
    SHORT kept = length;  // of the line's characters
    if (length + n > kMaxLineChars) {
        kept = static_cast<SHORT>(kMaxLineChars - n);
        if (editor.file.textKind == TEXT_RAW_UTF8)
            while (kept > at && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
    }
    std::memmove(text + at + n, text + at, static_cast<size_t>(kept - at));
    std::memcpy(text + at, bytes, static_cast<size_t>(n));
    SHORT newLength = static_cast<SHORT>(kept + n);
    text[newLength] = 0;
    editor.view.caretColumn = static_cast<SHORT>(at + n);
    NoteCellsChanged(editor.document.currentIndex, at, newLength > length ? newLength : length);
}

void OverwriteAtCaret(char *text, SHORT length, const char *bytes, SHORT n) {
    SHORT at = editor.view.caretColumn;
    std::memcpy(text + at, bytes, static_cast<size_t>(n));
    editor.view.caretColumn = static_cast<SHORT>(at + n);
    if (length < editor.view.caretColumn) text[editor.view.caretColumn] = 0;
    NoteCellsChanged(editor.document.currentIndex, at, editor.view.caretColumn);
}

// The editing form of the caret's line, given a line first when it stands
// on none; NULL for what cannot be typed: a NUL (it would end the line at
// the caret), a line too long to edit, no memory for the form or the line.
char *LineToTypeInto(WORD ch) {
    if (ch == 0 || !GiveCaretALine()) return nullptr;
    return EditLineText(editor.document.currentLine, editor.document.currentIndex);
}

// The characters of Backspace, Tab and Enter (8, 9, 13), whose keys have
// done their own work when the character arrives.
bool IsKeyWorkCharacter(WORD ch) {
    return ch == 8 || ch == 9 || ch == 13;
}

// Backspace, Tab and Enter pressed on their own follow their keys' work;
// every other control character a key brings (Escape, Ctrl+letter,
// Ctrl+Backspace's 127) is no text.
bool IsControlCharacter(WORD ch) {
    if (IsKeyWorkCharacter(ch)) return GetKeyState(VK_CONTROL) < 0;
    return ch < 32 || ch == 127;
}

// The character typed at the caret: 1, or 0 when refused with a beep.
SHORT TypeIntoLine(WORD ch) {
    char bytes[4] = {static_cast<char>(ch)};
    SHORT n = editor.file.textKind == TEXT_RAW_UTF8
                  ? static_cast<SHORT>(AnsiCharToUtf8(static_cast<char>(ch), bytes))
                  : SHORT(1);
    if (editor.view.caretColumn + n > kMaxLineChars) {
        MessageBeep(0);
        return 0;
    }
    if (IsKeyWorkCharacter(ch)) return 1;
    char *text = LineToTypeInto(ch);
    if (!text) {
        MessageBeep(0);
        return 0;
    }
    editor.document.lineText = text;
    SHORT unpadded = LineLength(editor.document.currentLine);
    SHORT length = PadToCaret(text, unpadded);
    // The spaces of a marked line show in its colours, not the background's.
    if (length > unpadded && editor.block.blockMarked && IsLineMarked(editor.document.currentLine))
        NoteCellsChanged(editor.document.currentIndex, unpadded, length);
    if (editor.frame.insertMode)
        InsertAtCaret(text, length, bytes, n);
    else
        OverwriteAtCaret(text, length, bytes, n);
    FollowCaretRight();
    return 1;
}

}  // namespace

// Backspace, Tab and Enter also arrive here as characters: their keys did
// their work. Other control characters are taken and ignored, without a
// beep. What is typed on one line in a row is one step of the history.
SHORT TypeChar(WORD ch) {
    if (IsControlCharacter(ch)) return 1;
    BeginEditStep(kStepTyping);
    SHORT typed = TypeIntoLine(ch);
    EndEditStep();
    return typed;
}
