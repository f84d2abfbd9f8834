// SPDX-License-Identifier: MIT
// Single-line edit fields: typing, the caret, selections by keys and
// mouse, limits, sideways scrolling, notifications and the clipboard keys.
#include <gtest/gtest.h>

#include <cstring>

#include "core/text/SystemFont.h"
#include "platform/dialog/DialogTestSupport.h"

namespace {

using namespace dlgtest;

// Types, clicks and drags in a single-line edit field inside a hosted dialog, and checks its text,
// selection, caret, notifications and clipboard traffic. MakeField builds the dialog, gives the
// field the focus and clears the recorded commands, so it must come before any input. Input is
// then pumped through the dialog before a result is read. The clipboard outlives a field, and the
// test that fills it empties it at the end.
enum : SHORT { kField = 10 };
// Pixels between the left edge of the client area and the first character; the caret before
// character n stands at kInset + n * CellWidth().
const int kInset = 2;
int CellWidth() {
    return win::SystemFont::Get().cellWidth();
}

struct Field {
    HWND dialog, edit;
};

// A field (100 x 12 dialog units) with the focus.
Field MakeField(DWORD style = ES_AUTOHSCROLL, SHORT width = 100) {
    StartFrame();
    HWND dialog =
        Host({Control("edit", "", kField, 4, 4, width, 12, WS_BORDER | WS_TABSTOP | style)});
    Field f{dialog, GetDlgItem(dialog, kField)};
    SetFocus(f.edit);
    // Drops what creating and focusing the field may have sent, so that Changes() counts from
    // zero.
    Commands().clear();
    return f;
}

// EM_GETSEL packs the start in the low word and the end, one past the last selected character, in
// the high word. Equal values mean a bare caret.
std::pair<int, int> Selection(HWND edit) {
    LONG s = SendMessage(edit, EM_GETSEL, 0, 0);
    return {LOWORD(s), HIWORD(s)};
}

// Counts the field's EN_CHANGE notifications since MakeField cleared the list; other codes, such
// as those for the focus, are passed over.
int Changes() {
    int n = 0;
    for (const Command &c : Commands()) n += c.id == kField && c.code == EN_CHANGE;
    return n;
}

std::string ClipboardText() {
    std::string text;
    OpenClipboard(0);
    if (HGLOBAL h = GetClipboardData(CF_TEXT)) {
        // The block still belongs to the clipboard, so its text is copied before the unlock and
        // the block is not freed.
        text = static_cast<const char *>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
}

void PutOnClipboard(const char *text) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::strcpy(static_cast<char *>(GlobalLock(h)), text);
    GlobalUnlock(h);
    OpenClipboard(0);
    EmptyClipboard();
    // From here the clipboard owns the block, so it is not freed in this function.
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}

TEST(EditControl, TypesEditsAndPlacesTheCaret) {
    Field f = MakeField();
    headless::Type("hello");
    Pump(f.dialog);
    EXPECT_EQ(TextOf(f.edit), "hello");
    EXPECT_EQ(headless::Caret().owner, f.edit);
    EXPECT_EQ(headless::Caret().x, kInset + 5 * CellWidth());
    // Each step goes on from the text and caret the one before it left. In the last, Right has
    // nowhere to go from the end of "e", the first Backspace empties the field and the second
    // finds nothing, so it counts as no change.
    struct Step {
        std::vector<WORD> keys;
        const char *text;
        int caret;
    };
    for (const Step &s : std::vector<Step>{{{VK_LEFT, VK_LEFT}, "hello", 3},
                                           {{VK_BACK}, "helo", 2},
                                           {{VK_DELETE}, "heo", 2},
                                           {{VK_HOME, VK_DELETE}, "eo", 0},
                                           {{VK_END, VK_BACK}, "e", 1},
                                           {{VK_RIGHT, VK_BACK, VK_BACK}, "", 0}}) {
        // Backspace is sent with its character '\b', the other keys with 0.
        for (WORD k : s.keys) headless::Press(k, k == VK_BACK ? '\b' : 0);
        Pump(f.dialog);
        EXPECT_EQ(TextOf(f.edit), s.text);
        EXPECT_EQ(Selection(f.edit), std::make_pair(s.caret, s.caret)) << s.text;
        EXPECT_EQ(headless::Caret().x, kInset + s.caret * CellWidth()) << s.text;
    }
    // Five typed, then one change for each key that removed a character.
    EXPECT_EQ(Changes(), 5 + 5);
    // Control codes are refused with a beep.
    int beeps = headless::Beeps();
    // Control+A makes the character code 1, which is neither inserted nor taken as "select all".
    headless::Press('A', {VK_CONTROL});
    Pump(f.dialog);
    EXPECT_EQ(TextOf(f.edit), "");
    EXPECT_EQ(headless::Beeps(), beeps + 1);
}

TEST(EditControl, SelectsWithShiftAndTheMouseAndTypingReplacesTheSelection) {
    Field f = MakeField();
    SetWindowText(f.edit, "abcdef");
    headless::Press(VK_END);
    // The anchor stays at 6 while the caret moves to 4; Shift+Home below stretches the same
    // selection back to 0.
    headless::Press(VK_LEFT, {VK_SHIFT});
    headless::Press(VK_LEFT, {VK_SHIFT});
    Pump(f.dialog);
    EXPECT_EQ(Selection(f.edit), std::make_pair(4, 6));
    headless::Press(VK_HOME, {VK_SHIFT});
    Pump(f.dialog);
    EXPECT_EQ(Selection(f.edit), std::make_pair(0, 6));
    // The selection shows inverted while the field has the focus.
    EXPECT_GT(CountColor(ClientOnScreen(f.edit), 0x000080), 0);
    // Right drops the selection and puts the caret at its right end, 6, not one character on from
    // 0. Shift+End then has nothing to add; a caret at 1 would have given (1, 6).
    headless::Press(VK_RIGHT);
    headless::Press(VK_END, {VK_SHIFT});
    Pump(f.dialog);
    EXPECT_EQ(Selection(f.edit), std::make_pair(6, 6));
    headless::Press(VK_HOME);
    headless::Press(VK_END, {VK_SHIFT});
    headless::Type("X");
    Pump(f.dialog);
    EXPECT_EQ(TextOf(f.edit), "X");

    // Press on the second character and drag to the fifth.
    SetWindowText(f.edit, "abcdef");
    win::PixelRect r = ClientOnScreen(f.edit);
    int y = (r.top + r.bottom) / 2;
    // Both points lie on the left edge of a cell, so the drag runs from position 1 to 4 and
    // selects "bcd", without the fifth character.
    headless::MouseDown(r.left + kInset + 1 * CellWidth(), y);
    headless::MouseMove(r.left + kInset + 4 * CellWidth(), y);
    headless::MouseUp(r.left + kInset + 4 * CellWidth(), y);
    Pump(f.dialog);
    EXPECT_EQ(Selection(f.edit), std::make_pair(1, 4));
    // The low word is the start and the high word the end; 0xFFFF is cut back to the length of the
    // text, 6.
    SendMessage(f.edit, EM_SETSEL, 0, MAKELONG(2, 0xFFFF));
    EXPECT_EQ(Selection(f.edit), std::make_pair(2, 6));
}

TEST(EditControl, KeepsToItsLimitAndWithoutSidewaysScrollingToItsWidth) {
    Field f = MakeField();
    SendMessage(f.edit, EM_LIMITTEXT, 5, 0);
    int beeps = headless::Beeps();
    headless::Type("abcdefg");
    Pump(f.dialog);
    EXPECT_EQ(TextOf(f.edit), "abcde");
    // Of seven characters five fit; "f" and "g" are refused with a beep each.
    EXPECT_EQ(headless::Beeps(), beeps + 2);

    // A long text scrolls: the caret stays inside the field.
    Field wide = MakeField(ES_AUTOHSCROLL, 28);
    headless::Type("0123456789012345");
    Pump(wide.dialog);
    EXPECT_EQ(TextOf(wide.edit), "0123456789012345");
    // The caret is measured within the client area; unscrolled it would stand at kInset + 16 *
    // CellWidth().
    EXPECT_LT(headless::Caret().x, ClientOnScreen(wide.edit).width());

    // Without ES_AUTOHSCROLL the text holds what fits.
    Field narrow = MakeField(0, 28);
    // Takes off the border, a pixel on each side, and the inset on both sides; the division drops
    // a partly fitting character. A width of 56 pixels with cells of 8 would give 50 / 8 = 6.
    int fits = (win::DialogUnitsToPixelsX(28) - 2 - 2 * kInset) / CellWidth();
    headless::Type("0123456789012345");
    Pump(narrow.dialog);
    EXPECT_EQ(TextOf(narrow.edit), std::string("0123456789012345").substr(0, fits));
}

TEST(EditControl, SettingTheTextNotifiesAndGettingItTruncates) {
    Field f = MakeField();
    SetWindowText(f.edit, "replaced");
    // One notification for the whole text, not one for each character.
    EXPECT_EQ(Changes(), 1);
    EXPECT_EQ(GetWindowTextLength(f.edit), 8);
    char small[5];
    // The size includes the closing zero but the result does not: 5 bytes hold "repl" and return
    // 4. With a size of 1, below, only the zero fits, which wipes out the "repl" left in the
    // buffer.
    EXPECT_EQ(GetWindowText(f.edit, small, sizeof small), 4);
    EXPECT_STREQ(small, "repl");
    EXPECT_EQ(GetDlgItemText(f.dialog, kField, small, 1), 0);
    EXPECT_STREQ(small, "");
}

TEST(EditControl, CutCopyAndPasteGoThroughTheClipboard) {
    Field f = MakeField();
    SetWindowText(f.edit, "one two");
    headless::Press(VK_END);
    headless::Press(VK_LEFT, {VK_SHIFT});
    headless::Press(VK_LEFT, {VK_SHIFT});
    headless::Press(VK_LEFT, {VK_SHIFT});
    headless::Press(VK_INSERT, {VK_CONTROL});  // copy
    Pump(f.dialog);
    EXPECT_EQ(ClipboardText(), "two");
    EXPECT_EQ(TextOf(f.edit), "one two");
    // Home drops the selection of "two", so that the three Shift+Right select "one", positions 0
    // to 3.
    headless::Press(VK_HOME);
    headless::Press(VK_RIGHT, {VK_SHIFT});
    headless::Press(VK_RIGHT, {VK_SHIFT});
    headless::Press(VK_RIGHT, {VK_SHIFT});
    headless::Press(VK_DELETE, {VK_SHIFT});  // cut
    Pump(f.dialog);
    EXPECT_EQ(ClipboardText(), "one");
    EXPECT_EQ(TextOf(f.edit), " two");
    headless::Press(VK_END);
    headless::Press(VK_INSERT, {VK_SHIFT});  // paste
    Pump(f.dialog);
    EXPECT_EQ(TextOf(f.edit), " twoone");
    // A pasted text stops at its first line end.
    PutOnClipboard("x\r\ny");
    // The caret still stands after the text pasted before, so "x" lands at the end, and the line
    // end and "y" are left out.
    headless::Press(VK_INSERT, {VK_SHIFT});
    Pump(f.dialog);
    EXPECT_EQ(TextOf(f.edit), " twoonex");
    // Frees the last block and leaves no text behind for a later test in the same process.
    OpenClipboard(0);
    EmptyClipboard();
    CloseClipboard();
}

}  // namespace
