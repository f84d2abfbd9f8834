// SPDX-License-Identifier: MIT
// List boxes: sorted and plain insertion, the messages and their errors,
// selection by mouse and keys with its notifications, and scrolling.
#include <gtest/gtest.h>

#include "core/text/SystemFont.h"
#include "platform/dialog/DialogTestSupport.h"

namespace {

using namespace dlgtest;

// Puts a single list box in a dialog, drives it with messages, simulated clicks and key presses,
// and compares its entries, selection, scroll position and screen colours with what is expected.
// MakeList builds the dialog, List finds the control in it, and Add fills it. Input from ClickRow
// or headless::Press is followed by Pump before a result is read. Notifications then counts what
// the parent was told.
enum : SHORT { kList = 20 };

// The border and tab stop are fixed; the caller's style only adds bits to them, such as LBS_SORT,
// LBS_NOTIFY or WS_VSCROLL.
HWND MakeList(DWORD style, SHORT height = 48) {
    StartFrame();
    HWND dialog =
        Host({Control("listbox", "", kList, 4, 4, 80, height, WS_BORDER | WS_TABSTOP | style)});
    return dialog;
}

HWND List(HWND dialog) {
    return GetDlgItem(dialog, kList);
}

LONG Add(HWND list, const char *text) {
    return SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(text));
}

// Reads the entries back through messages alone, in list order. LB_GETTEXT is given no buffer
// size, so a test's entries must stay under 128 characters, terminator included.
std::vector<std::string> Entries(HWND list) {
    std::vector<std::string> out;
    LONG n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LONG i = 0; i < n; ++i) {
        char buffer[128];
        LONG length =
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), PointerToLParam(buffer));
        // Both messages report the length without the terminator, so they must agree for each
        // entry.
        EXPECT_EQ(length, SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
        out.push_back(buffer);
    }
    return out;
}

// Adds up the whole command record, so counts grow through a test until MakeList is called again.
int Notifications(WORD code) {
    int n = 0;
    for (const Command &c : Commands()) n += c.id == kList && c.code == code;
    return n;
}

// The tests take a row to be exactly one system font cell high; the click positions and page sizes
// below rest on that.
int RowHeight() {
    return win::SystemFont::Get().cellHeight();
}

// The row counts from the top of the visible area, not from the first entry: in a scrolled list
// row 0 is the topmost entry on view. Aiming at half a row down avoids the row edges; with
// 16-pixel rows, row 1 is clicked 24 pixels below the top.
void ClickRow(HWND list, int row) {
    win::PixelRect r = ClientOnScreen(list);
    headless::Click(r.left + 10, r.top + row * RowHeight() + RowHeight() / 2);
}

TEST(ListBoxControl, KeepsEntriesSortedWithoutRegardToCase) {
    HWND dialog = MakeList(LBS_SORT);
    HWND list = List(dialog);
    for (const char *s : {"beta", "Gamma", "alpha", "Alpha", "ALPHA2", "_x", "[..]", "delta"})
        Add(list, s);
    // Entries equal but for case keep the order they were added in, so "alpha" stays ahead of
    // "Alpha". The bracket and underscore come before the letters, as they do in ASCII against
    // lower case; against upper case they would come after.
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"[..]", "_x", "alpha", "Alpha", "ALPHA2",
                                                       "beta", "delta", "Gamma"}));
    // LB_INSERTSTRING does not sort.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, PointerToLParam("zz")), 1);
    EXPECT_EQ(Entries(list)[1], "zz");
}

TEST(ListBoxControl, AnswersItsMessagesAndRefusesIndicesOutOfRange) {
    HWND dialog = MakeList(0);
    HWND list = List(dialog);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(Add(list, "b"), 0);
    EXPECT_EQ(Add(list, "a"), 1);  // appended: no LBS_SORT
    // Index -1 means the end of the list, so "c" lands at 2, after "b" and "a".
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), PointerToLParam("c")), 2);
    // With three entries, index 9 is refused rather than clamped to the end.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 9, PointerToLParam("x")), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 5, 0), LB_ERR);
    // The refused LB_SETCURSEL left the earlier selection in place.
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2);  // the count left
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);  // the selection moved up with its entry
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 7, 0), LB_ERR);
    char buffer[8];
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 4, PointerToLParam(buffer)), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 4, 0), LB_ERR);
    // Index -1 clears the selection. LB_ERR is the normal answer here, so the next line checks
    // that the selection is really gone.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(Commands().empty());  // none of this notifies
}

TEST(ListBoxControl, ClicksSelectAndNotifyADoubleClickToo) {
    HWND dialog = MakeList(LBS_NOTIFY);
    HWND list = List(dialog);
    for (const char *s : {"one", "two", "three"}) Add(list, s);
    ClickRow(list, 1);
    Pump(dialog);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(Notifications(LBN_SELCHANGE), 1);
    // The virtual clock has not moved since the first click, so the two count as a pair.
    ClickRow(list, 1);  // the second click of a double click
    Pump(dialog);
    EXPECT_EQ(Notifications(LBN_DBLCLK), 1);
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back().control, list);
    // Below the last entry nothing is chosen.
    headless::AdvanceClock(1000);
    // The second that has passed keeps this click from pairing with the one before. It selects the
    // last of the three entries, and the click on row 4 must then leave that selection alone.
    ClickRow(list, 2);
    headless::AdvanceClock(1000);
    ClickRow(list, 4);
    Pump(dialog);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // The selected row is drawn in the highlight colour.
    win::PixelRect r = ClientOnScreen(list);
    win::PixelRect row{r.left, r.top + 2 * RowHeight(), r.right, r.top + 3 * RowHeight()};
    // Half the pixels is enough, as the entry's text covers part of the row in another colour.
    EXPECT_GT(CountColor(row, 0x000080), row.width() * row.height() / 2);

    // Without LBS_NOTIFY the parent hears nothing.
    HWND quiet = MakeList(0);
    Add(List(quiet), "one");
    ClickRow(List(quiet), 0);
    Pump(quiet);
    EXPECT_EQ(SendMessage(List(quiet), LB_GETCURSEL, 0, 0), 0);
    // The earlier list did report a change, so 0 also relies on the command record starting afresh
    // with the new dialog.
    EXPECT_EQ(Notifications(LBN_SELCHANGE), 0);
}

TEST(ListBoxControl, TheKeysMoveTheSelectionAndALetterJumpsToItsEntry) {
    HWND dialog = MakeList(LBS_NOTIFY | WS_VSCROLL);
    HWND list = List(dialog);
    const char *fruit[] = {"apple", "banana", "blueberry", "cherry", "date",   "fig",  "grape",
                           "kiwi",  "lemon",  "mango",     "melon",  "orange", "pear", "plum"};
    for (const char *s : fruit) Add(list, s);
    SetFocus(list);
    int page = ClientOnScreen(list).height() / RowHeight() - 1;  // a page keeps one row
    // After the page keys the selection rests on entry `page`, and the first B must move it to
    // banana at 1. With a page of 1 it would already be there and B would go on to blueberry.
    ASSERT_GE(page, 2);
    // Keeps the page steps clear of the last entry, 13, where they would be cut short: a page of 4
    // gives 4, 8 and back to 4.
    ASSERT_LE(3 * page, 13);
    // One key press and the index expected after it; ch is 0 for keys that type no character.
    struct Step {
        WORD key;
        char ch;
        int selection;
    };
    // The steps build on each other. The list starts with no selection, so the first Down picks
    // entry 0. A letter searches on from the current entry and wraps round: B goes from banana at
    // 1 to blueberry at 2, then back to 1.
    for (Step s :
         {Step{VK_DOWN, 0, 0}, Step{VK_DOWN, 0, 1}, Step{VK_UP, 0, 0}, Step{VK_END, 0, 13},
          Step{VK_HOME, 0, 0}, Step{VK_NEXT, 0, page}, Step{VK_NEXT, 0, 2 * page},
          Step{VK_PRIOR, 0, page}, Step{'B', 'b', 1}, Step{'B', 'b', 2}, Step{'B', 'b', 1},
          Step{'M', 'm', 9}, Step{'M', 'm', 10}, Step{VK_END, 0, 13}, Step{VK_DOWN, 0, 13}}) {
        headless::Press(s.key, s.ch);
        Pump(dialog);
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), s.selection) << s.key << " " << s.ch;
    }
    EXPECT_EQ(Notifications(LBN_SELCHANGE), 14);  // every step but the last changed it
}

TEST(ListBoxControl, ItsScrollBarAndTheSelectionScrollTheEntries) {
    HWND dialog = MakeList(LBS_NOTIFY | WS_VSCROLL);
    HWND list = List(dialog);
    for (int i = 0; i < 20; ++i) Add(list, ("item " + std::to_string(i)).c_str());
    SetFocus(list);
    headless::Press(VK_END);
    Pump(dialog);
    // The last entry is on view in the bottom row: clicking the top row
    // chooses the entry three rows above it.
    int rows = ClientOnScreen(list).height() / RowHeight();
    headless::AdvanceClock(1000);
    ClickRow(list, 0);
    Pump(dialog);
    // With four whole rows on view, the last entry, 19, in the bottom row puts entry 16 in the top
    // one.
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 20 - rows);
    // The scroll position is the index of the entry in the top row.
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 20 - rows);
    // The bar's top arrow scrolls up one entry.
    win::PixelRect outer = ScreenRect(list);
    // The bar lies outside the client area, so the arrow is found from the window's outer corner.
    headless::Click(outer.right - 5, outer.top + 5);
    Pump(dialog);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 20 - rows - 1);
    headless::AdvanceClock(1000);
    ClickRow(list, 0);
    Pump(dialog);
    // The same spot now holds the entry one earlier, which shows that the entries moved along with
    // the bar.
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 20 - rows - 1);
}

}  // namespace
