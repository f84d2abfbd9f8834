// The view's operations: scroll bars, centring, the caret's shape and
// place, mouse clicks and the position display.
#include "FrameTestSupport.h"
#include "frame/Frame.h"
#include "text/LineList.h"

namespace {

using ViewTest = EditorTest;

const uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

// The lines are alike because the tests that use them depend on the number of lines, not on their
// text.
void ManyLines(int count) {
    std::vector<std::string> lines(count, "text");
    SetDocument(lines);
}

TEST_F(ViewTest, ScrollBarsCountInPages) {
    RunEditor({[] { ResizeClientTo(640, 400); },
               [] {
                   ManyLines(100);
                   editor.topLine = 46;
                   UpdateScrollBars();
                   SHORT lo, hi;
                   GetScrollRange(editor.hScrollBar, SB_CTL, &lo, &hi);
                   EXPECT_EQ(lo, 0);
                   EXPECT_EQ(hi, 3);
                   GetScrollRange(editor.mainWindow, SB_VERT, &lo, &hi);
                   EXPECT_EQ(hi, 4);
                   EXPECT_EQ(GetScrollPos(editor.mainWindow, SB_VERT), 2);
                   EXPECT_EQ(GetScrollPos(editor.hScrollBar, SB_CTL), 0);
                   // Puts the view back at the document's start before the editor goes on.
                   editor.topLine = 0;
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
                       editor.caretColumn = c.column;
                       CenterCaretLine();
                       EXPECT_EQ(editor.topLine, c.top) << c.line;
                       EXPECT_EQ(editor.leftColumn, c.left) << c.column;
                       EXPECT_EQ(headless::Caret().x, (c.column - c.left) * 8);
                       EXPECT_EQ(headless::Caret().y, (c.line - c.top) * 16);
                   }
                   // The last case leaves the top line at 1, which is still on page 0.
                   EXPECT_EQ(GetScrollPos(editor.mainWindow, SB_VERT), 0);
               }});
}

TEST_F(ViewTest, CaretShapeFollowsTheModeAndKeepsItsPlace) {
    RunEditor({[] {
        EXPECT_EQ(CaretWidth(1), 2);
        EXPECT_EQ(CaretWidth(0), 8);
        editor.charWidth = 7;
        // Insert mode's caret is a quarter of a cell, rounded down: 8 / 4 = 2, 7 / 4 = 1. The real
        // width is restored afterwards, since the caret positions below count on cells of 8.
        EXPECT_EQ(CaretWidth(1), 1);
        editor.charWidth = 8;

        ManyLines(10);
        SeekLine(3);
        editor.caretColumn = 4;
        PlaceCaret();
        ToggleInsertMode(0);
        EXPECT_EQ(editor.insertMode, 0);
        headless::CaretInfo caret = headless::Caret();
        EXPECT_EQ(caret.width, 8);
        EXPECT_EQ(caret.height, 16);
        EXPECT_TRUE(caret.shown);
        EXPECT_EQ(caret.x, 32);
        EXPECT_EQ(caret.y, 48);
        ToggleInsertMode(0);
        EXPECT_EQ(editor.insertMode, 1);
        EXPECT_EQ(headless::Caret().width, 2);
        EXPECT_EQ(headless::Caret().x, 32);
    }});
}

TEST_F(ViewTest, ClicksPlaceTheCaretOnLinesOnly) {
    // A click in client pixels with the view's left column, then the line and column expected. The
    // first case is 43 / 8 = 5 and 21 / 16 = 1. The third expects what the second left behind, so
    // their order matters; the last would reach column 260 without the limit.
    struct Case {
        int x, y;
        SHORT leftColumn, line, column;
    } cases[] = {
        {5 * 8 + 3, 16 + 5, 0, 1, 5},    // inside a line
        {30 * 8, 2 * 16 + 1, 0, 2, 30},  // beyond the end of a short line
        {0, 5 * 16, 0, 2, 30},           // below the last line: nothing changes
        {10 * 8, 0, 250, 0, 255},        // far right: limited to column 255
    };
    // Clicks and checks alternate as separate steps. Each holds its own copy of the case because
    // it runs in RunEditor, after the loop.
    std::vector<std::function<void()>> steps;
    steps.push_back([] { SetDocument({"abc", "hello world", "x"}); });
    for (const Case &c : cases) {
        steps.push_back([c] {
            editor.leftColumn = c.leftColumn;
            int cx, cy;
            ClientOrigin(editor.mainWindow, &cx, &cy);
            headless::Click(cx + c.x, cy + c.y);
        });
        steps.push_back([c] {
            EXPECT_EQ(editor.currentIndex, c.line) << c.x << "," << c.y;
            EXPECT_EQ(editor.caretColumn, c.column) << c.x << "," << c.y;
            EXPECT_EQ(headless::Caret().x, (c.column - c.leftColumn) * 8);
        });
    }
    // The display counts from one, so column 255 reads as 256.
    steps.push_back([] {
        editor.leftColumn = 0;
        EXPECT_TRUE(WindowShowsText(editor.positionWindow, 0, 0, "L:    1 C: 256", kBlack, kWhite));
    });
    RunEditor(steps);
}

TEST_F(ViewTest, PositionDisplayShowsFourteenCharactersFromItsCorner) {
    RunEditor(
        {[] {
             // Shown from one, these are 12345 and 123, which make 15 characters; the last digit
             // is cut off. The document needs no such line, since the display reads just the two
             // numbers.
             editor.currentIndex = 12344;
             editor.caretColumn = 122;
             RefreshPositionDisplay();
         },
         [] {
             EXPECT_TRUE(
                 WindowShowsText(editor.positionWindow, 0, 0, "L: 12345 C: 12", kBlack, kWhite));
             editor.currentIndex = 0;
             editor.caretColumn = 0;
             // Only the right half is uncovered: the text still starts at the corner.
             RECT right{56, 0, 113, 15};
             // 56 pixels are 7 cells, so the new text's second half is drawn here, from the blank
             // before the C.
             InvalidateRect(editor.positionWindow, &right, TRUE);
         },
         [] {
             EXPECT_TRUE(WindowShowsText(editor.positionWindow, 56, 0, " C:   1", kBlack, kWhite));
             // This part was not invalidated and still shows the old line number, although the
             // index is now 0.
             EXPECT_TRUE(WindowShowsText(editor.positionWindow, 0, 0, "L: 12", kBlack, kWhite));
         }});
}

}  // namespace
