// SPDX-License-Identifier: MIT
// Painting the document: which rows and characters a paint rectangle draws,
// marked lines, and the cursor left as it was.
#include <string>

#include "editor/frame/FrameTestSupport.h"
#include "editor/search/SearchTestSupport.h"
#include "text/LineList.h"
#include "text/LineListInternal.h"
#include "view/View.h"
#include "win/testing/paint.h"

namespace {

using PaintTest = EditorTest;

const uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

std::vector<std::string> NumberedLines(int count, int width) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        std::string s = "line " + std::to_string(i) + " ";
        while (static_cast<int>(s.size()) < width) s += static_cast<char>('a' + s.size() % 26);
        lines.push_back(s.substr(0, width));
    }
    return lines;
}

// Clears the text area to the background, then paints one rectangle.
void PaintOnly(SHORT left, SHORT top, SHORT right, SHORT bottom) {
    HDC dc = GetDC(editor.frame.mainWindow);
    RECT all{0, 0, 640, 400};
    FillRect(dc, &all, editor.frame.backBrush);
    PaintText(dc, left, top, right, bottom);
    ReleaseDC(editor.frame.mainWindow, dc);
}

bool RowIsBlank(int row) {
    return WindowShowsText(editor.frame.mainWindow, 0, row * 16, std::string(80, ' '), kBlack,
                           kWhite);
}

TEST_F(PaintTest, ARectangleDrawsTheRowsAndColumnsItTouches) {
    RunEditor({[] { ResizeClientTo(640, 400); },
               [] {
                   std::vector<std::string> lines = NumberedLines(100, 100);
                   SetDocument(lines);
                   PaintOnly(0, 0, 640, 383);
                   // 24 rows: the last one partly visible above the bottom strip.
                   EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 0, 0,
                                               lines[0].substr(0, 80), kBlack, kWhite));
                   EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 0, 23 * 16,
                                               lines[23].substr(0, 80), kBlack, kWhite, 15));
                   // A small rectangle draws two cells beyond its right edge, no more.
                   PaintOnly(0, 0, 80, 16);
                   EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 0, 0,
                                               lines[0].substr(0, 12), kBlack, kWhite));
                   EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 96, 0, std::string(20, ' '),
                                               kBlack, kWhite));
                   EXPECT_TRUE(RowIsBlank(2));
               }});
}

TEST_F(PaintTest, RowsFollowTheEndOfTheDocumentAndTheView) {
    RunEditor({[] {
        SetDocument(NumberedLines(5, 20));
        PaintOnly(0, 0, 640, 383);
        EXPECT_FALSE(RowIsBlank(4));
        EXPECT_TRUE(RowIsBlank(5));

        SetDocument(NumberedLines(20, 20));
        editor.view.topLine = 30;
        PaintOnly(0, 0, 640, 383);
        EXPECT_TRUE(RowIsBlank(0));
        editor.view.topLine = 0;

        SetDocument({"0123456789", "0123456789abcdefgh"});
        editor.view.leftColumn = 12;
        PaintOnly(0, 0, 640, 383);
        EXPECT_TRUE(RowIsBlank(0));
        EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 0, 16, "cdefgh ", kBlack, kWhite));
        editor.view.leftColumn = 0;
    }});
}

TEST_F(PaintTest, MarkedLinesSwapColoursOnlyWhileABlockIsMarked) {
    RunEditor(
        {[] {
             SetDocument({"plain", "marked", "plain"});
             LineNode *head = LockNode(editor.document.headNode);
             HANDLE second = head->next;
             UnlockNode(editor.document.headNode);
             second = LineNext(second);
             editor.document.currentIndex = 0;
             LineNode *node = LockNode(second);
             node->marked = 1;
             UnlockNode(second);
             editor.block.blockMarked = 1;
             InvalidateRect(editor.frame.mainWindow, nullptr, TRUE);
         },
         [] {
             EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 0, 16, "marked", kWhite, kBlack));
             // Only the characters are swapped; the rest of the row keeps the background.
             EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 48, 16, "  ", kBlack, kWhite));
             EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 0, 0, "plain", kBlack, kWhite));
             editor.block.blockMarked = 0;
             InvalidateRect(editor.frame.mainWindow, nullptr, TRUE);
         },
         [] {
             EXPECT_TRUE(WindowShowsText(editor.frame.mainWindow, 0, 16, "marked", kBlack, kWhite));
         }});
}

// A window 80 and a half cells wide: marking a row repaints its partly
// visible last cell too, which a scroll of one column then brings into
// the last whole cell.
TEST_F(PaintTest, AMarkedRowsPartlyVisibleCellIsRepaintedWithTheRow) {
    static const std::string line = editing_test::Letters(200);
    RunEditor({[] { ResizeClientTo(644, 400); },
               [] {
                   SetDocument({line, "below"});
                   editing_test::PutCaret(0, 79);
               },
               [] {
                   headless::Press(VK_DOWN, {VK_SHIFT});
                   headless::Press(VK_UP);
               },
               [] { headless::Press(VK_RIGHT); },
               [] {
                   ASSERT_EQ(editor.view.leftColumn, 1);
                   EXPECT_TRUE(editing_test::RowShows(0, line.substr(1, 80), true));
                   EXPECT_TRUE(editing_test::ViewShowsDocument());
               }});
}

TEST_F(PaintTest, PaintingLeavesTheCursorWhereItWas) {
    RunEditor({[] {
        SetDocument(NumberedLines(100, 30));
        for (SHORT target : {50, 5}) {
            HANDLE node = SeekLine(target);
            editor.view.topLine = target == 50 ? 0 : 30;
            InvalidateRect(editor.frame.mainWindow, nullptr, TRUE);
            UpdateWindow(editor.frame.mainWindow);
            EXPECT_EQ(editor.document.currentLine, node);
            EXPECT_EQ(editor.document.currentIndex, target);
        }
        editor.view.topLine = 0;
    }});
}

TEST_F(PaintTest, ADocumentWithoutLinesPaintsEmptyAndIgnoresClicks) {
    RunEditor({[] {
                   SetDocument({"only"});
                   DeleteLine(editor.document.currentLine);
                   ASSERT_EQ(editor.document.lineCount, 0);
                   ASSERT_EQ(editor.document.currentLine, editor.document.tailNode);
                   InvalidateRect(editor.frame.mainWindow, nullptr, TRUE);
                   RefreshPositionDisplay();
               },
               [] {
                   EXPECT_TRUE(RowIsBlank(0));
                   EXPECT_TRUE(WindowShowsText(editor.frame.positionWindow, 0, 0, "L:    1 C:   1",
                                               kBlack, kWhite));
                   int cx, cy;
                   ClientOrigin(editor.frame.mainWindow, &cx, &cy);
                   headless::Click(cx + 20, cy + 5);
               },
               [] {
                   EXPECT_EQ(editor.document.currentLine, editor.document.tailNode);
                   EXPECT_EQ(editor.view.caretColumn, 0);
               }});
}

// A cursor out of step with the list (its number says line 2, its node is
// line 0) stops painting with the broken list's report instead of a walk
// that never arrives.
using PaintDeathTest = EditorTest;

TEST_F(PaintDeathTest, ACursorOutOfStepStopsWithTheReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RunEditor({[] {
        SetDocument({"a", "b", "c"});
        editor.document.currentIndex = 2;
        EXPECT_DEATH(PaintOnly(0, 0, 640, 48), "broken line list");
        editor.document.currentIndex = 0;
    }});
}

// A run of keys that came faster than they were handled is drawn once,
// when the last of them is done: no command paints on its own, and what
// the moves uncovered or changed on the way is all in the picture.
std::vector<std::string> AlphaLines(int changed) {
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back((i < changed ? "omega " : "alpha ") + std::to_string(i));
    return lines;
}

TEST_F(PaintTest, AQueuedRunOfKeysIsPaintedOnce) {
    struct Run {
        const char *name;
        search_test::Steps setUp;    // after the document is loaded
        std::function<void()> press;  // one of the run's 100 keys
        std::vector<std::string> expected;
        SHORT caretLine;  // afterwards
    };
    std::vector<std::string> typed = AlphaLines(0);
    typed[0] += std::string(63, ' ') + std::string(100, 'x');
    const Run runs[] = {
        {"Next after Change",
         {search_test::PressChange,
          [] {
              std::string change = "omega";
              search_test::TypeSearchTexts("alpha", &change);
              headless::Press(VK_RETURN);
          }},
         search_test::PressNext, AlphaLines(101), 100},
        {"Next after Find",
         {search_test::PressFind,
          [] {
              search_test::TypeSearchTexts("alpha");
              headless::Press(VK_RETURN);
          }},
         search_test::PressNext, AlphaLines(0), 100},
        {"the Down arrow past the view's bottom", {}, [] { headless::Press(VK_DOWN); },
         AlphaLines(0), 100},
        {"typing past the view's right edge", {[] { editing_test::PutCaret(0, 70); }},
         [] { headless::Press('X', 'x'); }, typed, 0},
    };
    auto paints = std::make_shared<unsigned>();
    search_test::Steps steps;
    for (const Run &run : runs) {
        steps.push_back([] { SetDocument(AlphaLines(0)); });
        search_test::Append(steps, run.setUp);
        steps.push_back([&run, paints] {
            *paints = PaintTestCount(editor.frame.mainWindow);
            for (int i = 0; i < 100; ++i) run.press();
        });
        steps.push_back([&run, paints] {
            SCOPED_TRACE(run.name);
            EXPECT_EQ(PaintTestCount(editor.frame.mainWindow) - *paints, 1u);
            EXPECT_EQ(editor.document.currentIndex, run.caretLine);
            EXPECT_EQ(DocumentLines(), run.expected);
            EXPECT_TRUE(editing_test::ViewShowsDocument());
        });
    }
    RunEditor(steps);
}

}  // namespace
