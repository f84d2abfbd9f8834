// SPDX-License-Identifier: MIT
// Change All through the real program: Shift+F5, both texts typed, Alt+A;
// the box that tells the count, the lines, the caret, and the whole taken
// back by one Undo and put back by one Redo.
#include <memory>

#include "EditorState.h"
#include "editor/search/SearchTestSupport.h"
#include "frame/Commands.h"
#include "text/History.h"

namespace {

using namespace search_test;
using editing_test::Letters;
using editing_test::LoadLines;
using editing_test::PutCaret;
using Lines = std::vector<std::string>;

using ChangeAllTest = EditorTest;

// One run through the dialog: lines, caret and both flags are set up before it opens, and the rest
// is what must follow. The Undo step compares with lines again, the Redo step with expected.
struct ChangeAllCase {
    const char *name;
    Lines lines;
    Where caret;
    SHORT global, ignoreCase;
    std::string find, change;
    Lines expected;
    Where after;  // the caret afterwards
    std::string told;
};

const std::string kLong(300, 'b');
// With "bb" after it the line has 252 characters. Changing both to "xyz" would make 250 + 6 = 256,
// one past the limit, though one change alone would fit at 254: the line is judged by all its
// changes together and left whole.
const std::string kDots250(250, '.');

// In the first case the "ab" at column 0 lies left of the caret and stays, so the count is 1 + 1 +
// 0 + 2 = 4, and the caret ends after the last replacement, at column 2 of "XX". Where "a" becomes
// "aa", the new text is not searched again, so the count stops at 2.
const ChangeAllCase kCases[] = {
    {"every match from the caret on", {"ab ab", "xab", "none", "abab"}, {0, 1}, 0, 0, "ab", "X",
     {"ab X", "xX", "none", "XX"}, {3, 2}, "4 changes made"},
    {"Global: from the top", {"ab ab", "xab", "none", "abab"}, {2, 0}, 1, 0, "ab", "X",
     {"X X", "xX", "none", "XX"}, {3, 2}, "5 changes made"},
    {"letters whatever their case", {"aBc abc", "ABC"}, {0, 0}, 0, 1, "b", "x",
     {"axc axc", "AxC"}, {1, 2}, "3 changes made"},
    {"a replacement that holds the text", {"a a"}, {0, 0}, 0, 0, "a", "aa", {"aa aa"}, {0, 5},
     "2 changes made"},
    {"lines that would pass 255 characters skipped", {kDots250 + "bb", kLong, "b"}, {0, 0}, 0, 0,
     "b", "xyz", {kDots250 + "bb", kLong, "xyz"}, {2, 3},
     "1 change made; 2 lines skipped: the changes would take them past 255 characters"},
    {"nothing found", {"abc"}, {0, 1}, 0, 0, "q", "x", {"abc"}, {0, 1}, "Cannot find q"},
};

TEST_F(ChangeAllTest, ReplacesEveryMatchAsOneStep) {
    Steps steps;
    for (const ChangeAllCase &c : kCases) {
        // The steps run after this loop has ended, so they share ownership of the text that one
        // reads and another compares.
        auto told = std::make_shared<std::string>();
        steps.push_back([&c] {
            LoadLines(c.lines);
            PutCaret(c.caret.line, c.caret.column);
            editor.search.searchFromTop = c.global;
            editor.search.ignoreCase = c.ignoreCase;
            PressChange();
        });
        steps.push_back([&c] {
            TypeSearchTexts(c.find, &c.change);
            headless::Press('A', {VK_MENU});  // Change All
        });
        steps.push_back([told] {
            *told = SeeBox().text;
            headless::Press(VK_RETURN);
        });
        steps.push_back([&c, told] {
            EXPECT_EQ(*told, c.told) << c.name;
            EXPECT_EQ(ActiveBox(), 0) << c.name;
            EXPECT_EQ(DocumentLines(), c.expected) << c.name;
            EXPECT_EQ(CaretNow(), c.after) << c.name;
            // A search that finds nothing leaves the document unmodified, yet still counts as the
            // last search.
            EXPECT_EQ(editor.document.modified, c.expected != c.lines ? 1 : 0) << c.name;
            EXPECT_EQ(editor.search.lastSearch, 2) << c.name;
            EXPECT_TRUE(editing_test::ViewShowsDocument()) << c.name;
            headless::Press('Z', {VK_CONTROL});
        });
        steps.push_back([&c] {
            EXPECT_EQ(DocumentLines(), c.lines) << c.name << ": undone";
            // Where nothing was found, this also shows that no empty step was recorded.
            EXPECT_FALSE(CanUndo()) << c.name << ": more than one step";
            headless::Press('Y', {VK_CONTROL});
        });
        steps.push_back([&c] {
            EXPECT_EQ(DocumentLines(), c.expected) << c.name << ": redone";
            editor.search.searchFromTop = editor.search.ignoreCase = 0;
        });
    }
    RunEditor(steps);
}

// Next after Change All changes the next match, as after Change.
TEST_F(ChangeAllTest, NextAfterwardsChangesTheNextMatch) {
    RunEditor({[] {
                   LoadLines({"a", "a"});
                   PressChange();
               },
               [] {
                   static const std::string with = "b";
                   TypeSearchTexts("a", &with);
                   headless::Press('A', {VK_MENU});
               },
               [] {
                   headless::Press(VK_RETURN);  // "2 changes made"
                   // Change All left no "a", so a new one is typed at the top and the caret put
                   // back before it, since the search runs from the caret on. Next then turns "ab"
                   // into "bb".
                   headless::Press(VK_HOME, {VK_CONTROL});
                   headless::Type("a");
                   headless::Press(VK_HOME, {VK_CONTROL});
                   PressNext();
               },
               [] { EXPECT_EQ(DocumentLines(), (Lines{"bb", "b"})); }});
}

}  // namespace
