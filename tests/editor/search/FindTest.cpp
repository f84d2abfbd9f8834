// SPDX-License-Identifier: MIT
// Find and Next through the real program: F5, the text typed into the
// dialog, Enter, Ctrl+F5; where the caret and the view end, exactly and
// ignoring case, over lines shorter and longer than the caret reaches.
#include <memory>

#include "EditorState.h"
#include "editor/search/SearchTestSupport.h"

namespace {

using namespace search_test;
using editing_test::LoadLines;
using editing_test::PutCaret;

using FindTest = EditorTest;

// One search: the document, where the caret starts, the text, and whether case is ignored. The
// lines serve twice, loaded before the search and compared with the document after it, so a search
// that altered the text would fail too.
struct FindCase {
    const char *name;
    std::vector<std::string> lines;
    Where caret;
    std::string text;
    bool ignoreCase;
    Where expected;  // the caret afterwards; where it was when nothing is found
};

// A found match leaves the caret at its start plus the text's length: "abd" starts at column 3 of
// "abcabd", so the caret ends at 6. In the last case the first line differs only in its 80th
// character, and the match after two spaces ends at 2 + 80 = 82. The literal "stra\xdf" "e" is
// split because the e would otherwise be read as another hex digit of the escape.
const FindCase kFindCases[] = {
    {"a restart after a partial match", {"abcabd"}, {0, 0}, "abd", false, {0, 6}},
    {"an overlapping candidate", {"aaab"}, {0, 0}, "aab", false, {0, 4}},
    {"a match at the caret's column", {"xxab"}, {0, 2}, "ab", false, {0, 4}},
    {"a match left of the caret", {"abxx", "cd"}, {0, 1}, "ab", false, {0, 1}},
    {"a match only above the caret", {"ab", "cd"}, {1, 0}, "ab", false, {1, 0}},
    {"the caret beyond its line's end", {"ab", "xab"}, {0, 9}, "ab", false, {1, 3}},
    {"never across two lines", {"xa", "b"}, {0, 0}, "ab", false, {0, 0}},
    {"the text longer than the line", {"ab"}, {0, 0}, "abc", false, {0, 0}},
    {"case counts when not ignored", {"Hello", "hello"}, {0, 0}, "hello", false, {1, 5}},
    {"case ignored", {"say HeLLo"}, {0, 0}, "hello", true, {0, 9}},
    {"accented letters of either case", {"caf\xc9 noir"}, {0, 0}, "caf\xe9", true, {0, 4}},
    {"accented letters exactly", {"caf\xc9", "caf\xe9"}, {0, 0}, "caf\xe9", false, {1, 4}},
    {"a letter without a second case", {"stra\xdf" "e"}, {0, 0}, "STRASSE", true, {0, 0}},
    {"the 80 characters all compared",
     {std::string(79, 'q') + "x", "  " + std::string(80, 'q')}, {0, 0}, std::string(80, 'q'),
     false, {1, 82}},
};

// Each case takes three steps: load and open the dialog, type and confirm, check. The steps run
// only inside RunEditor, after the loop has ended; holding c by reference is sound because the
// table lives as long as the program.
TEST_F(FindTest, FindsTheFirstOccurrenceFromTheCaretOn) {
    Steps steps;
    for (const FindCase &c : kFindCases) {
        // Shared by the first and third steps of a case. A plain local would be gone when they
        // run, and a single one outside the loop would be less tied to its case.
        auto beeps = std::make_shared<int>();
        steps.push_back([&c, beeps] {
            LoadLines(c.lines);
            PutCaret(c.caret.line, c.caret.column);
            *beeps = headless::Beeps();
            PressFind();
        });
        steps.push_back([&c] {
            TypeSearchTexts(c.text);
            // The box keeps its state from the case before, so it is clicked only when it differs:
            // the second accented case has to clear what the first left set. BoxChecked has to
            // give 0 or 1 for this comparison with a bool to work.
            if (BoxChecked(404) != c.ignoreCase) ClickItem(404);
            headless::Press(VK_RETURN);
        });
        steps.push_back([&c, beeps] {
            EXPECT_EQ(ActiveBox(), 0) << c.name << ": the dialog is still open";
            EXPECT_EQ(CaretNow(), c.expected) << c.name;
            EXPECT_EQ(headless::Beeps(), *beeps) << c.name << ": a search does not beep";
            EXPECT_EQ(DocumentLines(), c.lines) << c.name;
        });
    }
    RunEditor(steps);
}

// Find with this text and Enter: the two steps.
Steps FindSteps(const std::string &text) {
    // The text is captured by value, since the argument may be a temporary that is gone before the
    // steps run. The check boxes are left alone, so a Global set by an earlier dialog still
    // applies.
    return {[] { PressFind(); },
            [text] {
                TypeSearchTexts(text);
                headless::Press(VK_RETURN);
            }};
}

// Next is pressed three times: once before any search, once with a second match ahead, once with
// none left. Both beep counts start at -1, so the test also fails if its steps are never reached.
TEST_F(FindTest, NextGoesOnAfterTheMatchAndStopsAtTheLast) {
    std::vector<Where> seen;
    int beepsBefore = -1, beepsAfter = -1;
    auto note = [&] { seen.push_back(CaretNow()); };
    Steps steps = {[&] {
        LoadLines({"ab ab", "cd", "x"});
        beepsBefore = headless::Beeps();
        PressNext();
    }};
    Append(steps, {[&] {
                       beepsAfter = headless::Beeps();
                       note();
                   }});
    Append(steps, FindSteps("ab"));
    Append(steps, {[&] {
                       note();
                       PressNext();
                   },
                   [&] {
                       note();
                       PressNext();
                   },
                   note});
    RunEditor(steps);
    EXPECT_EQ(beepsAfter, beepsBefore + 1) << "Next before any search beeps";
    EXPECT_EQ(seen, (std::vector<Where>{{0, 0}, {0, 2}, {0, 5}, {0, 5}}));
}

TEST_F(FindTest, GlobalStartsAtTheTopOfTheDocument) {
    Where found{-1, -1}, notFound{-1, -1};
    SHORT topLine = -1;
    Steps steps = {[] {
                       LoadLines({"needle first", "x", "y", "z needle"});
                       PutCaret(3, 4, 2, 3);
                       PressFind();
                   },
                   [] {
                       TypeSearchTexts("needle");
                       ClickItem(403);
                       headless::Press(VK_RETURN);
                   },
                   [&] {
                       found = CaretNow();
                       topLine = editor.view.topLine;
                       PutCaret(3, 0, 2, 0);
                   }};
    // Still Global: a text that is nowhere leaves the caret at the top.
    Append(steps, FindSteps("haystack"));
    Append(steps, {[&] { notFound = CaretNow(); }});
    RunEditor(steps);
    EXPECT_EQ(found, (Where{0, 6}));
    EXPECT_EQ(topLine, 0);
    EXPECT_EQ(notFound, (Where{0, 0}));
}

// A line longer than the caret reaches: a match that ends beyond column
// 255 leaves the caret at 255, and Next finds the following match, never
// the same one again.
TEST_F(FindTest, LongLinesAreSearchedWholeAndNextNeverRepeatsAMatch) {
    // The three matches end at columns 253, 266 and 274, so only the first lies within the caret's
    // reach.
    const std::string longLine = std::string(250, '.') + "abc" + std::string(10, '.') + "abc" +
                                 std::string(5, '.') + "abc" + "..";
    std::vector<Where> seen;
    Steps steps = {[&] { LoadLines({longLine, "abc", "end"}); }};
    Append(steps, FindSteps("abc"));
    // Each step notes where the last search ended and then presses Next, so four presses and the
    // final step give five positions.
    for (int i = 0; i < 4; ++i)
        Append(steps, {[&] {
                           seen.push_back(CaretNow());
                           PressNext();
                       }});
    std::vector<std::string> document;
    Append(steps, {[&] {
                       seen.push_back(CaretNow());
                       document = DocumentLines();
                   }});
    RunEditor(steps);
    // The two entries at 255 are different matches, ending at 266 and 274. Resuming from the
    // caret's column would find the one at 263 each time and never arrive at {1, 3}; the last
    // entry repeats because nothing follows.
    EXPECT_EQ(seen, (std::vector<Where>{{0, 253}, {0, 255}, {0, 255}, {1, 3}, {1, 3}}));
    EXPECT_EQ(document, (std::vector<std::string>{longLine, "abc", "end"}));
}

// A match far below and to the right: its line in the middle row, the
// caret just after it, and the rows showing the document from the new
// top line and left column.
TEST_F(FindTest, TheFoundLineIsCentredInTheView) {
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) lines.push_back("line " + std::to_string(i));
    lines[200] = std::string(150, ' ') + "target here";
    SHORT half = -1, topLine = -1, leftColumn = -1, columns = -1, cell = -1, row = -1;
    headless::CaretInfo caret;
    bool viewShown = false;
    Steps steps = {[&] { LoadLines(lines); }};
    Append(steps, FindSteps("target"));
    Append(steps, {[&] {
        half = static_cast<SHORT>(editor.frame.visibleRows / 2);
        columns = editor.frame.visibleColumns;
        cell = editor.frame.charWidth;
        row = editor.frame.lineHeight;
        topLine = editor.view.topLine;
        leftColumn = editor.view.leftColumn;
        caret = headless::Caret();
        viewShown = editing_test::ViewShowsDocument();
        headless::SaveScreen("find-centred.png");
    }});
    RunEditor(steps);
    EXPECT_EQ(topLine, 200 - half);
    EXPECT_EQ(leftColumn, 156 - columns / 2);
    EXPECT_TRUE(caret.shown);
    EXPECT_EQ(caret.x, (156 - leftColumn) * cell);
    EXPECT_EQ(caret.y, half * row);
    EXPECT_TRUE(viewShown);
}

}  // namespace
