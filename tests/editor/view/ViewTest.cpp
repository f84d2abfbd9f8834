// SPDX-License-Identifier: MIT
// The view's operations: scroll bars, centring, the caret's shape and
// place, mouse clicks and the position display.
#include "editor/frame/FrameTestSupport.h"
#include "editor/search/SearchTestSupport.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

using ViewTest = EditorTest;

const uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

void ManyLines(int count) {
    std::vector<std::string> lines(count, "text");
    SetDocument(lines);
}

TEST_F(ViewTest, ScrollBarsCountInPages) {
    RunEditor({[] { ResizeClientTo(640, 400); },
               [] {
                   ManyLines(100);
                   editor.view.topLine = 46;
                   UpdateScrollBars();
                   SHORT lo, hi;
                   GetScrollRange(editor.frame.hScrollBar, SB_CTL, &lo, &hi);
                   EXPECT_EQ(lo, 0);
                   EXPECT_EQ(hi, 3);
                   GetScrollRange(editor.frame.mainWindow, SB_VERT, &lo, &hi);
                   EXPECT_EQ(hi, 4);
                   EXPECT_EQ(GetScrollPos(editor.frame.mainWindow, SB_VERT), 2);
                   EXPECT_EQ(GetScrollPos(editor.frame.hScrollBar, SB_CTL), 0);
                   editor.view.topLine = 0;
               }});
}

TEST_F(ViewTest, CenterCaretLinePutsTheCaretInTheMiddle) {
    struct Case {
        SHORT line, column, top, left;
    } cases[] = {{50, 0, 39, 0}, {5, 0, 0, 0}, {11, 100, 0, 60}, {12, 40, 1, 0}};
    RunEditor({[] { ResizeClientTo(640, 400); },
               [&] {
                   ManyLines(100);
                   for (const Case &c : cases) {
                       SeekLine(c.line);
                       editor.view.caretColumn = c.column;
                       CenterCaretLine();
                       EXPECT_EQ(editor.view.topLine, c.top) << c.line;
                       EXPECT_EQ(editor.view.leftColumn, c.left) << c.column;
                       EXPECT_EQ(headless::Caret().x, (c.column - c.left) * 8);
                       EXPECT_EQ(headless::Caret().y, (c.line - c.top) * 16);
                   }
                   EXPECT_EQ(GetScrollPos(editor.frame.mainWindow, SB_VERT), 0);
               }});
}

// Centring on a line that is in reach (here by Next) moves the rows the
// view keeps and paints only those it uncovers: a mark drawn beside a kept
// row's text travels with the row, and one beside a row painted anew is gone.
TEST_F(ViewTest, CentringMovesTheRowsItKeeps) {
    struct Case {
        const char *name;
        SHORT caretLine, top;
        SHORT markRow, markRowAfter;  // Next centres the view on line 20
    };
    const Case cases[] = {
        {"the view down 9 rows", 10, 0, 15, 6},
        {"the view up 6 rows", 18, 15, 2, 8},
    };
    search_test::Steps steps{[] { ResizeClientTo(640, 400); },
                             [] {
                                 std::vector<std::string> lines;
                                 for (int i = 0; i < 100; ++i)
                                     lines.push_back("line " + std::to_string(i));
                                 lines[20] += " target";
                                 SetDocument(lines);
                                 search_test::PressFind();
                             },
                             [] {
                                 search_test::TypeSearchTexts("target");
                                 headless::Press(VK_RETURN);
                             }};
    for (const Case &c : cases) {
        steps.push_back([&c] { editing_test::PutCaret(c.caretLine, 0, c.top); });
        steps.push_back([&c] {
            HDC dc = GetDC(editor.frame.mainWindow);
            RECT r{600, static_cast<SHORT>(c.markRow * 16 + 4), 608,
                   static_cast<SHORT>(c.markRow * 16 + 12)};
            HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
            FillRect(dc, &r, black);
            DeleteObject(black);
            ReleaseDC(editor.frame.mainWindow, dc);
            search_test::PressNext();
        });
        steps.push_back([&c] {
            SCOPED_TRACE(c.name);
            ASSERT_EQ(editor.document.currentIndex, 20);
            ASSERT_EQ(editor.view.topLine, 9);
            EXPECT_EQ(ClientPixel(editor.frame.mainWindow, 604, c.markRowAfter * 16 + 8), kBlack);
            EXPECT_EQ(ClientPixel(editor.frame.mainWindow, 604, c.markRow * 16 + 8), kWhite);
            std::string kept = "line " + std::to_string(9 + c.markRowAfter);
            EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 0, c.markRowAfter * 16, kept,
                                        kBlack, kWhite));
        });
    }
    RunEditor(steps);
}

TEST_F(ViewTest, CaretShapeFollowsTheModeAndKeepsItsPlace) {
    RunEditor({[] {
        EXPECT_EQ(CaretWidth(1), 2);
        EXPECT_EQ(CaretWidth(0), 8);
        editor.frame.charWidth = 7;
        EXPECT_EQ(CaretWidth(1), 1);
        editor.frame.charWidth = 8;

        ManyLines(10);
        SeekLine(3);
        editor.view.caretColumn = 4;
        PlaceCaret();
        ToggleInsertMode(0);
        EXPECT_EQ(editor.frame.insertMode, 0);
        headless::CaretInfo caret = headless::Caret();
        EXPECT_EQ(caret.width, 8);
        EXPECT_EQ(caret.height, 16);
        EXPECT_TRUE(caret.shown);
        EXPECT_EQ(caret.x, 32);
        EXPECT_EQ(caret.y, 48);
        ToggleInsertMode(0);
        EXPECT_EQ(editor.frame.insertMode, 1);
        EXPECT_EQ(headless::Caret().width, 2);
        EXPECT_EQ(headless::Caret().x, 32);
    }});
}

TEST_F(ViewTest, ClicksPlaceTheCaretOnLinesOnly) {
    struct Case {
        int x, y;
        SHORT leftColumn, line, column;
    } cases[] = {
        {5 * 8 + 3, 16 + 5, 0, 1, 5},    // inside a line
        {30 * 8, 2 * 16 + 1, 0, 2, 30},  // beyond the end of a short line
        {0, 5 * 16, 0, 2, 30},           // below the last line: nothing changes
        {10 * 8, 0, 250, 0, 255},        // far right: limited to column 255
    };
    std::vector<std::function<void()>> steps;
    steps.push_back([] { SetDocument({"abc", "hello world", "x"}); });
    for (const Case &c : cases) {
        steps.push_back([c] {
            editor.view.leftColumn = c.leftColumn;
            int cx, cy;
            ClientOrigin(editor.frame.mainWindow, &cx, &cy);
            headless::Click(cx + c.x, cy + c.y);
        });
        steps.push_back([c] {
            EXPECT_EQ(editor.document.currentIndex, c.line) << c.x << "," << c.y;
            EXPECT_EQ(editor.view.caretColumn, c.column) << c.x << "," << c.y;
            EXPECT_EQ(headless::Caret().x, (c.column - c.leftColumn) * 8);
        });
    }
    steps.push_back([] {
        editor.view.leftColumn = 0;
        EXPECT_TRUE(
            WindowShowsText(editor.frame.positionWindow, 0, 0, "L:    1 C: 256", kBlack, kWhite));
    });
    RunEditor(steps);
}

TEST_F(ViewTest, PositionDisplayShowsItsTextFromItsCorner) {
    RunEditor({[] {
                   editor.document.currentIndex = 12344;
                   editor.view.caretColumn = 122;
                   RefreshPositionDisplay();
               },
               [] {
                   EXPECT_TRUE(WindowShowsText(editor.frame.positionWindow, 0, 0, "L: 12345 C: 123",
                                               kBlack, kWhite));
                   editor.document.currentIndex = 0;
                   editor.view.caretColumn = 0;
                   // Only the right half is uncovered: the text still starts at the corner.
                   RECT right{56, 0, 121, 15};
                   InvalidateRect(editor.frame.positionWindow, &right, TRUE);
               },
               [] {
                   EXPECT_TRUE(WindowShowsText(editor.frame.positionWindow, 56, 0, " C:   1 ",
                                               kBlack, kWhite));
                   EXPECT_TRUE(
                       WindowShowsText(editor.frame.positionWindow, 0, 0, "L: 12", kBlack, kWhite));
               }});
}

// The last line and column a document has, in windows of every width: the
// numbers are never cut, the labels go when the window is too narrow for
// them, and a shorter text covers a longer one before it.
TEST_F(ViewTest, PositionDisplayShowsWholeNumbersAtAnyWidth) {
    const struct {
        int width;
        const char *shown;
    } cases[] = {{640, "L: 32766 C: 256"}, {130, "L: 32766 C: 256"}, {100, "32766:256"}};
    std::vector<std::function<void()>> steps{[] {
        std::vector<std::string> lines(32766, "text");
        lines.back() = editing_test::Letters(255);
        SetDocument(lines);
        headless::Press(VK_END, {VK_CONTROL});
    }};
    for (const auto &c : cases) {
        steps.push_back([c] { ResizeClientTo(c.width, 300); });
        steps.push_back([c] {
            RECT pos;
            GetClientRect(editor.frame.positionWindow, &pos);
            int x, y, cx, cy;
            ClientOrigin(editor.frame.positionWindow, &x, &y);
            ClientOrigin(editor.frame.mainWindow, &cx, &cy);
            EXPECT_LE(x - cx + pos.right, c.width) << c.width;
            EXPECT_TRUE(editing_test::PositionShows(c.shown)) << c.width;
        });
    }
    steps.push_back([] {
        ResizeClientTo(640, 300);
        headless::Press(VK_HOME, {VK_CONTROL});
    });
    steps.push_back([] { EXPECT_TRUE(editing_test::PositionShows("L:    1 C:   1 ")); });
    RunEditor(steps);
}

}  // namespace

namespace {

using namespace editing_test;

// The caret stands in a whole cell of the view, and the view shows the
// document as it is, from its first line or filled to its last.
void ExpectCaretInFilledView(const std::string &name) {
    EXPECT_GE(editor.document.currentIndex, editor.view.topLine) << name;
    EXPECT_LT(editor.document.currentIndex, editor.view.topLine + editor.frame.visibleRows) << name;
    EXPECT_GE(editor.view.caretColumn, editor.view.leftColumn) << name;
    EXPECT_LE(editor.view.caretColumn, editor.view.leftColumn + editor.frame.visibleColumns - 1)
        << name;
    EXPECT_TRUE(editor.view.topLine == 0 ||
                editor.view.topLine + editor.frame.visibleRows <= editor.document.lineCount)
        << name << ": top " << editor.view.topLine << " of " << editor.document.lineCount;
    EXPECT_EQ(headless::Caret().y,
              (editor.document.currentIndex - editor.view.topLine) * editor.frame.lineHeight)
        << name;
    EXPECT_EQ(headless::Caret().x,
              (editor.view.caretColumn - editor.view.leftColumn) * editor.frame.charWidth)
        << name;
    EXPECT_TRUE(ViewShowsDocument()) << name;
}

std::vector<std::string> Lines(int count, const std::string &text = "line ") {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(text + std::to_string(i));
    return lines;
}

// Shrinking the window keeps the caret on a visible row and column, and
// the keys that follow (Down, typing) stay in view.
TEST_F(ViewTest, ShrinkingTheWindowKeepsTheCaretInView) {
    RunEditor({[] { ResizeClientTo(640, 400); },
               [] {
                   std::vector<std::string> lines = Lines(100);
                   lines[40] = Letters(100);
                   LoadLines(lines);
                   PutCaret(40, 70, 20, 0);  // row 20 of 23, column 70 of 80
               },
               [] { ResizeClientTo(320, 200); },
               [] {
                   ExpectCaretInFilledView("after the resize");
                   EXPECT_EQ(editor.view.topLine, 40 - editor.frame.visibleRows + 1);
                   EXPECT_EQ(editor.view.leftColumn, 70 - editor.frame.visibleColumns + 1);
                   headless::Press(VK_DOWN);
                   headless::Type("x");
               },
               [] {
                   ExpectCaretInFilledView("after Down and typing");
                   EXPECT_EQ(LineAt(41).substr(0, 6), "line 4");
                   EXPECT_EQ(LineAt(41).back(), 'x');
                   // Growing again fills the view from the end of a short document.
                   LoadLines(Lines(30));
                   PutCaret(29, 0, 25, 0);
                   ResizeClientTo(640, 400);
               },
               [] {
                   ExpectCaretInFilledView("after growing");
                   EXPECT_EQ(editor.view.topLine, 30 - 23);
               }});
}

struct BlockViewCase {
    const char *name;
    int lines;
    SHORT caret, top;           // the caret's line before the keys, the view's top
    std::vector<WORD> keys;     // pressed with Shift when marked so below
    int shifted;                // how many of the first keys are Shift+Down
    SHORT topAfter, caretAfter;
};

// Paste, Duplicate, Move and Cut leave the caret in view and the view
// filled: a short document stays in view from its first line.
TEST_F(ViewTest, BlockCommandsKeepTheCaretInAFilledView) {
    const BlockViewCase cases[] = {
        {"Duplicate near the top of a short document", 5, 1, 0, {VK_DOWN, VK_F9}, 1, 0, 3},
        {"Paste near the top of a short document", 5, 1, 0,
         {VK_DOWN, VK_INSERT, VK_INSERT}, 1, 0, 3},
        {"Move down in a short document", 5, 0, 0, {VK_DOWN, VK_DOWN, VK_F10}, 1, 0, 2},
        {"Cut at the end of a long document", 50, 30, 27,
         {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DELETE}, 5, 45 - 23, 30},
        {"Duplicate on the bottom row", 50, 40, 20, {VK_DOWN, VK_F9}, 1, 21, 42},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (const BlockViewCase &c : cases) {
        steps.push_back([c] {
            LoadLines(Lines(c.lines));
            PutCaret(c.caret, 3, c.top, 0);
        });
        steps.push_back([c] {
            for (size_t i = 0; i < c.keys.size(); ++i) {
                WORD key = c.keys[i];
                if (static_cast<int>(i) < c.shifted)
                    headless::Press(key, {VK_SHIFT});
                else if (key == VK_INSERT && i + 1 < c.keys.size())
                    headless::Press(key, {VK_CONTROL});  // Copy before the Paste
                else if (key == VK_INSERT)
                    headless::Press(key, {VK_SHIFT});
                else
                    headless::Press(key);
            }
        });
        steps.push_back([c] {
            ExpectCaretInFilledView(c.name);
            EXPECT_EQ(editor.view.topLine, c.topAfter) << c.name;
            EXPECT_EQ(editor.document.currentIndex, c.caretAfter) << c.name;
        });
    }
    RunEditor(steps);
}

// The horizontal thumb shows the page of columns that holds the caret
// after every move of the view, not only after the bar's own moves.
TEST_F(ViewTest, TheHorizontalThumbFollowsTheView) {
    auto thumb = [] { return GetScrollPos(editor.frame.hScrollBar, SB_CTL); };
    RunEditor({[] { ResizeClientTo(640, 400); },
               [] {
                   LoadLines({Letters(200), Letters(100)});
                   headless::Press(VK_END);
               },
               [&] {
                   EXPECT_EQ(editor.view.leftColumn, 200 - 79);
                   EXPECT_EQ(thumb(), 2);
                   headless::Press(VK_HOME, {VK_CONTROL});
               },
               [&] {
                   EXPECT_EQ(editor.view.leftColumn, 0);
                   EXPECT_EQ(thumb(), 0);
                   headless::Press(VK_DOWN);
                   headless::Press(VK_END);
                   headless::Type("xyz");
               },
               [&] {
                   EXPECT_EQ(editor.view.leftColumn, 103 - 79);
                   EXPECT_EQ(thumb(), 1);
                   headless::Press(VK_RETURN);  // to column 0 of a new line
               },
               [&] {
                   EXPECT_EQ(editor.view.leftColumn, 0);
                   EXPECT_EQ(thumb(), 0);
                   headless::Press(VK_END, {VK_CONTROL});
               },
               [&] { EXPECT_EQ(thumb(), 0); }});
}

}  // namespace
