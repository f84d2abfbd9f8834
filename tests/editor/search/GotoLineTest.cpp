// SPDX-License-Identifier: MIT
// Goto Line through the real program: F8, a number typed over the one the
// field shows, Enter or Escape; the caret's line and column and the view
// afterwards, and the entries refused with a beep.
#include <memory>

#include "EditorState.h"
#include "editor/search/SearchTestSupport.h"

namespace {

using namespace search_test;
using editing_test::LoadLines;
using editing_test::PutCaret;

using GotoLineTest = EditorTest;

std::vector<std::string> NumberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

// An accepted number is one more than the caret's line: "120" gives 119 and "007" gives 6. "0"
// closes the dialog but moves nothing. "40000" and "99999" do not fit a SHORT; the first would
// wrap to -25536, so these cases show that such entries are refused and not cut down.
struct GotoCase {
    const char *typed;
    bool closes;   // false: a beep and the dialog stays open
    SHORT line;    // of the caret afterwards
};

// The caret starts on line 50 (index 49) of 120.
const GotoCase kGotoCases[] = {
    {"120", true, 119}, {"1", true, 0},       {"121", false, 49},   {"0", true, 49},
    {"-5", false, 49},  {"word", false, 49},  {"", false, 49},      {"40000", false, 49},
    {"99999", false, 49}, {"007", true, 6},
};

TEST_F(GotoLineTest, MovesToTheNumberedLineOrBeeps) {
    Steps steps;
    for (const GotoCase &c : kGotoCases) {
        auto beeps = std::make_shared<int>();
        // The document and caret are set anew for each case, so a case that moved the caret does
        // not shift the start of the next.
        steps.push_back([] {
            LoadLines(NumberedLines(120));
            PutCaret(49, 2);
            PressGoto();
        });
        steps.push_back([&c, beeps] {
            EXPECT_EQ(ItemText(ActiveBox(), 411), "120") << "the field opens on the last line";
            *beeps = headless::Beeps();
            // Typing replaces the number shown. An empty entry types nothing, which would leave
            // "120" in the field for Enter to accept, so Delete has to clear it.
            if (*c.typed)
                headless::Type(c.typed);
            else
                headless::Press(VK_DELETE);
            headless::Press(VK_RETURN);
        });
        steps.push_back([&c, beeps] {
            EXPECT_EQ(ActiveBox() == 0, c.closes) << c.typed;
            EXPECT_EQ(headless::Beeps() - *beeps, c.closes ? 0 : 1) << c.typed;
            // A refused entry leaves the dialog up. It is closed here so that the last step can
            // make the same checks for both outcomes and the next case can open its own.
            if (!c.closes) headless::Press(VK_ESCAPE);
        });
        steps.push_back([&c] {
            EXPECT_EQ(ActiveBox(), 0) << c.typed;
            EXPECT_EQ(CaretNow(), (Where{c.line, 2})) << c.typed;
        });
    }
    RunEditor(steps);
}

// The column is kept, beyond the end of a short line too, and the view is
// centred on it; Escape afterwards moves nothing.
TEST_F(GotoLineTest, KeepsTheColumnAndCentresTheView) {
    std::vector<std::string> lines = NumberedLines(120);
    lines[9] = "ten chars!";
    lines[60] = std::string(60, 'x');
    Where afterGoto{-1, -1}, afterEscape{-1, -1};
    SHORT top = -1, left = -1, half = -1, columns = -1;
    bool viewShown = false;
    RunEditor({[&] {
                   LoadLines(lines);
                   PutCaret(60, 40);
                   PressGoto();
               },
               [] {
                   headless::Type("10");
                   headless::Press(VK_RETURN);
               },
               [&] {
                   afterGoto = CaretNow();
                   top = editor.view.topLine;
                   left = editor.view.leftColumn;
                   half = static_cast<SHORT>(editor.frame.visibleRows / 2);
                   columns = editor.frame.visibleColumns;
                   viewShown = editing_test::ViewShowsDocument();
                   PressGoto();
               },
               [] { headless::Press(VK_ESCAPE); },
               [&] { afterEscape = CaretNow(); }});
    EXPECT_EQ(afterGoto, (Where{9, 40}));
    EXPECT_EQ(top, 9 - half < 0 ? 0 : 9 - half);
    EXPECT_EQ(left, 40 - columns / 2);
    EXPECT_TRUE(viewShown);
    EXPECT_EQ(afterEscape, (Where{9, 40}));
}

// Near the end the view is not centred past the last line: it stays filled,
// the caret's line below the middle.
TEST_F(GotoLineTest, NearTheEndTheViewStaysFilled) {
    RunEditor({[] {
                   LoadLines(NumberedLines(120));
                   PressGoto();
               },
               [] {
                   headless::Type("117");
                   headless::Press(VK_RETURN);
               },
               [] {
                   EXPECT_EQ(CaretNow(), (Where{116, 0}));
                   EXPECT_EQ(editor.view.topLine, 120 - editor.frame.visibleRows);
                   EXPECT_TRUE(editing_test::ViewShowsDocument());
               }});
}

// With no lines the last line's number is 0, which the field shows. "1" is already beyond the end
// and is refused, while "0" still closes the dialog.
TEST_F(GotoLineTest, ADocumentWithoutLinesTakesOnlyZero) {
    std::string shown;
    int beeps = 0, beepsForOne = -1;
    bool closedByZero = false;
    RunEditor({[] {
                   LoadLines({});
                   PressGoto();
               },
               [&] {
                   shown = ItemText(ActiveBox(), 411);
                   beeps = headless::Beeps();
                   headless::Type("1");
                   headless::Press(VK_RETURN);
               },
               [&] {
                   beepsForOne = headless::Beeps() - beeps;
                   // Takes the refused 1 out of the field, so that Enter is given 0 and not a
                   // number containing both digits.
                   headless::Press(VK_BACK);
                   headless::Type("0");
                   headless::Press(VK_RETURN);
               },
               [&] { closedByZero = ActiveBox() == 0; }});
    EXPECT_EQ(shown, "0");
    EXPECT_EQ(beepsForOne, 1);
    EXPECT_TRUE(closedByZero);
}

}  // namespace
