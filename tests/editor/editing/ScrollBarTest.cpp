// SPDX-License-Identifier: MIT
// Both scroll bars through the mouse and the wheel, and the keys that act
// through them:
// each code's effect on the caret and the view, and the thumb showing the
// page that holds the caret.
#include <memory>

#include "editor/editing/EditingTestSupport.h"

namespace {

using namespace editing_test;

// Checks scrolling with tables of a starting Place, an input and the Place it must lead to, a
// Place being the caret together with the view's top line and left column. RunCases turns the
// cases for the two bars into steps that load, act and compare, and RunEditor performs them; the
// wheel test builds its own steps, as its input needs a direction, a count and a window. Each case
// loads its document afresh, so the cases do not depend on one another. Positions are read from
// the global editor when a check runs, after the action's step.
struct Place {
    SHORT line, column, top, left;
    bool operator==(const Place &) const = default;
};

// The test library prints both sides of a failed comparison through this operator, which it finds
// because it stands in the same namespace as Place.
std::ostream &operator<<(std::ostream &out, const Place &p) {
    return out << "line " << p.line << " column " << p.column << " top " << p.top << " left "
               << p.left;
}

Place Now() {
    return Place{editor.document.currentIndex, editor.view.caretColumn, editor.view.topLine,
                 editor.view.leftColumn};
}

// n lines; the last one and line 4 are 100 characters long.
std::vector<std::string> Lines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back(i == 4 || i == n - 1 ? Letters(100) : "line " + std::to_string(i));
    return lines;
}

struct BarCase {
    const char *name;
    int lines;
    Place from;
    std::function<void()> act;
    Place to;
    SHORT thumb;  // the thumb's page afterwards
};

void Key(WORD vk) {
    headless::Press(vk);
}
void CtrlKey(WORD vk) {
    headless::Press(vk, {VK_CONTROL});
}
win::PixelRect Below(const win::PixelRect &thumb, const win::PixelRect &shaft) {
    return {thumb.left, thumb.bottom, thumb.right, shaft.bottom};
}
win::PixelRect Above(const win::PixelRect &thumb, const win::PixelRect &shaft) {
    return {thumb.left, shaft.top, thumb.right, thumb.top};
}
win::PixelRect RightOf(const win::PixelRect &thumb, const win::PixelRect &shaft) {
    return {thumb.right, thumb.top, shaft.right, thumb.bottom};
}
win::PixelRect LeftOf(const win::PixelRect &thumb, const win::PixelRect &shaft) {
    return {shaft.left, thumb.top, thumb.left, thumb.bottom};
}

class ScrollBarTest : public EditorTest {
protected:
    // Each case loads its document, puts the caret and the view, acts, and
    // checks the caret, the view, the thumb of the bar and the screen.
    void RunCases(const std::vector<BarCase> &cases, bool vertical, int clientWidth = 640) {
        std::vector<std::function<void()>> steps{
            [clientWidth] { ResizeClientTo(clientWidth, 400); }};
        for (const BarCase &c : cases) {
            steps.push_back([c] {
                LoadLines(Lines(c.lines));
                PutCaret(c.from.line, c.from.column, c.from.top, c.from.left);
            });
            steps.push_back([c] { c.act(); });
            steps.push_back([c, vertical] {
                EXPECT_EQ(Now(), c.to) << c.name;
                // The vertical bar belongs to the main window, while the horizontal one is a
                // control with a window of its own, so each is asked in its own way.
                SHORT thumb = vertical ? GetScrollPos(editor.frame.mainWindow, SB_VERT)
                                       : GetScrollPos(editor.frame.hScrollBar, SB_CTL);
                EXPECT_EQ(thumb, c.thumb) << c.name;
                headless::CaretInfo caret = headless::Caret();
                EXPECT_EQ(caret.x, (c.to.column - c.to.left) * 8) << c.name;
                EXPECT_EQ(caret.y, (c.to.line - c.to.top) * 16) << c.name;
                EXPECT_TRUE(ViewShowsDocument()) << c.name;
            });
        }
        RunEditor(steps);
    }
};

// 80 visible columns and 23 visible rows; 100 lines give the vertical bar
// the pages 0 to 4.
TEST_F(ScrollBarTest, VerticalBarAndTheKeysThatUseIt) {
    // The bar is measured inside the closure, when the click is made, so the thumb is where the
    // case's starting position put it.
    auto lineDown = [] { ClickAt(VerticalBar().lineDown); };
    auto lineUp = [] { ClickAt(VerticalBar().lineUp); };
    auto pageDownArea = [] {
        BarParts bar = VerticalBar();
        ClickAt(Below(bar.thumb, bar.shaft));
    };
    auto pageUpArea = [] {
        BarParts bar = VerticalBar();
        ClickAt(Above(bar.thumb, bar.shaft));
    };
    RunCases(
        {
            {"line-down button inside the view", 100, {5, 3, 0, 0}, lineDown, {6, 3, 0, 0}, 0},
            {"line-down button on the bottom row", 100, {22, 3, 0, 0}, lineDown, {23, 3, 1, 0}, 1},
            {"line-down button at the end", 100, {99, 3, 77, 0}, lineDown, {99, 3, 77, 0}, 4},
            {"line-down button, last line just below",
             100,
             {98, 3, 76, 0},
             lineDown,
             {99, 3, 77, 0},
             4},
            {"line-up button on the top row", 100, {10, 3, 10, 0}, lineUp, {9, 3, 9, 0}, 0},
            {"line-up button on the first line", 100, {0, 3, 0, 0}, lineUp, {0, 3, 0, 0}, 0},
            {"page-down area", 100, {5, 3, 0, 0}, pageDownArea, {28, 3, 23, 0}, 1},
            {"page-up area", 100, {50, 3, 46, 0}, pageUpArea, {27, 3, 23, 0}, 1},
            {"thumb to page 2",
             100,
             {5, 3, 0, 0},
             [] { DragThumbTo(VerticalBar(), true, 2, 4); },
             {51, 3, 46, 0},
             2},
            {"thumb to the last page",
             100,
             {5, 3, 0, 0},
             [] { DragThumbTo(VerticalBar(), true, 4, 4); },
             {99, 3, 77, 0},
             4},
            {"Page Down keeps the caret's row",
             100,
             {30, 4, 20, 0},
             [] { Key(VK_NEXT); },
             {53, 4, 43, 0},
             2},
            {"Page Down near the end",
             100,
             {70, 4, 60, 0},
             [] { Key(VK_NEXT); },
             {99, 4, 77, 0},
             4},
            {"Page Down in a short document",
             10,
             {2, 0, 0, 0},
             [] { Key(VK_NEXT); },
             {9, 0, 0, 0},
             0},
            {"Page Up keeps the caret's row",
             100,
             {50, 4, 40, 0},
             [] { Key(VK_PRIOR); },
             {27, 4, 17, 0},
             1},
            {"Page Up on the first page",
             100,
             {10, 4, 5, 0},
             [] { Key(VK_PRIOR); },
             {0, 4, 0, 0},
             0},
            {"Ctrl+End", 100, {3, 7, 0, 0}, [] { CtrlKey(VK_END); }, {99, 100, 77, 21}, 4},
            {"Ctrl+End in a short document",
             10,
             {3, 7, 0, 0},
             [] { CtrlKey(VK_END); },
             {9, 100, 0, 21},
             0},
            {"Ctrl+Home", 100, {60, 120, 50, 60}, [] { CtrlKey(VK_HOME); }, {0, 0, 0, 0}, 0},
        },
        true);
}

// 80 visible columns give the horizontal bar the pages 0 to 3.
TEST_F(ScrollBarTest, HorizontalBarAndTheKeysThatUseIt) {
    auto lineRight = [] { ClickAt(HorizontalBar().lineDown); };
    auto lineLeft = [] { ClickAt(HorizontalBar().lineUp); };
    auto pageRightArea = [] {
        BarParts bar = HorizontalBar();
        ClickAt(RightOf(bar.thumb, bar.shaft));
    };
    auto pageLeftArea = [] {
        BarParts bar = HorizontalBar();
        // With the caret on page 0 the thumb has no shaft to its left to click, so the case that
        // pages left from column 45 sends the scroll message itself.
        ClickAt(LeftOf(bar.thumb, bar.shaft));
    };
    // The last left column for paging is 255 - 80 + 1 = 176. From column 110 with left 100 a page
    // right would need left 180, so it stops at 176 and the caret goes to column 255. The thumb
    // differs from the vertical one: page 3 sets both the caret and the left column to 3 * 80 =
    // 240, without keeping the caret's cell and beyond 176. End shows column 100 in the last whole
    // cell, with left 100 - 80 + 1 = 21.
    RunCases(
        {
            {"line-right button inside the view", 10, {1, 10, 0, 0}, lineRight, {1, 11, 0, 0}, 0},
            {"line-right button at the last whole cell",
             10,
             {1, 79, 0, 0},
             lineRight,
             {1, 80, 0, 1},
             1},
            {"line-left button inside the view", 10, {1, 10, 0, 5}, lineLeft, {1, 9, 0, 5}, 0},
            {"line-left button at the left edge", 10, {1, 5, 0, 5}, lineLeft, {1, 4, 0, 4}, 0},
            {"line-left button at column 0", 10, {1, 0, 0, 0}, lineLeft, {1, 0, 0, 0}, 0},
            {"page-right area", 10, {1, 10, 0, 0}, pageRightArea, {1, 90, 0, 80}, 1},
            {"page-right area to the last page",
             10,
             {1, 110, 0, 100},
             pageRightArea,
             {1, 255, 0, 176},
             3},
            {"page-left area", 10, {1, 110, 0, 100}, pageLeftArea, {1, 30, 0, 20}, 0},
            {"page left past the first column",
             10,
             {1, 45, 0, 40},
             [] { SendMessage(editor.frame.mainWindow, WM_HSCROLL, SB_PAGEUP, 0); },
             {1, 0, 0, 0},
             0},
            {"thumb to the last page",
             10,
             {1, 10, 0, 0},
             [] { DragThumbTo(HorizontalBar(), false, 3, 3); },
             {1, 240, 0, 240},
             3},
            {"line-right button on the last page stops at 255",
             10,
             {1, 250, 0, 240},
             [] {
                 // Five clicks take the caret from column 250 to 255; the other five must change
                 // nothing.
                 for (int i = 0; i < 10; ++i) ClickAt(HorizontalBar().lineDown);
             },
             {1, 255, 0, 240},
             3},
            {"Home", 10, {4, 120, 0, 60}, [] { Key(VK_HOME); }, {4, 0, 0, 0}, 0},
            {"End of a line longer than the view",
             10,
             {4, 3, 0, 0},
             [] { Key(VK_END); },
             {4, 100, 0, 21},
             1},
            {"End of a short line", 10, {1, 120, 0, 60}, [] { Key(VK_END); }, {1, 6, 0, 0}, 0},
        },
        false);
}

// 2100 pixels show 262 columns, more than a line can hold.
TEST_F(ScrollBarTest, PageRightWithMoreColumnsThanALineHoldsKeepsTheFirstColumn) {
    // The last left column would come to 255 - 262 + 1 = -6, so the view has to be held at 0 while
    // the caret goes to the last column. One page covers every column, which leaves the thumb at
    // 0.
    RunCases({{"page right",
               10,
               {1, 10, 0, 0},
               [] { SendMessage(editor.frame.mainWindow, WM_HSCROLL, SB_PAGEDOWN, 0); },
               {1, 255, 0, 0},
               0}},
             false, 2100);
}

// The wheel over the text (or over the position display, which has no bar
// of its own) moves the view three lines or columns a notch, the caret
// with it on its row and in its cell; the view stops at the ends. Shift
// turns the wheel sideways.
TEST_F(ScrollBarTest, TheWheelMovesTheViewAndTheCaretWithIt) {
    enum Way { kWheel, kSideways, kShiftWheel };
    struct WheelCase {
        const char *name;
        int lines;
        Place from;
        Way way;
        int notches;
        bool overPosition;
        Place to;
    } cases[] = {
        {"one notch down", 100, {5, 3, 0, 0}, kWheel, -1, false, {8, 3, 3, 0}},
        {"two notches down on the bottom row", 100, {22, 3, 0, 0}, kWheel, -2, false,
         {28, 3, 6, 0}},
        {"one notch up", 100, {50, 7, 40, 0}, kWheel, 1, false, {47, 7, 37, 0}},
        {"over the position display", 100, {60, 0, 50, 0}, kWheel, -1, true, {63, 0, 53, 0}},
        {"up at the top", 100, {1, 0, 0, 0}, kWheel, 1, false, {1, 0, 0, 0}},
        {"up near the top", 100, {3, 0, 1, 0}, kWheel, 1, false, {2, 0, 0, 0}},
        {"down to the end", 100, {90, 2, 76, 0}, kWheel, -1, false, {91, 2, 77, 0}},
        {"down at the end", 100, {90, 2, 77, 0}, kWheel, -1, false, {90, 2, 77, 0}},
        {"down in a short document", 10, {4, 2, 0, 0}, kWheel, -1, false, {4, 2, 0, 0}},
        {"sideways right", 100, {4, 10, 0, 0}, kSideways, 1, false, {4, 13, 0, 3}},
        {"sideways left", 100, {4, 20, 0, 9}, kSideways, -2, false, {4, 14, 0, 3}},
        {"sideways left near column 0", 100, {4, 20, 0, 1}, kSideways, -1, false,
         {4, 19, 0, 0}},
        {"sideways right at the last column", 100, {4, 250, 0, 176}, kSideways, 1, false,
         {4, 250, 0, 176}},
        {"Shift and the wheel down go right", 100, {4, 10, 0, 0}, kShiftWheel, -1, false,
         {4, 13, 0, 3}},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (const WheelCase &c : cases) {
        steps.push_back([c] {
            LoadLines(Lines(c.lines));
            PutCaret(c.from.line, c.from.column, c.from.top, c.from.left);
        });
        steps.push_back([c] {
            int x = 0, y = 0;
            ClientOrigin(c.overPosition ? editor.frame.positionWindow : editor.frame.mainWindow, &x,
                         &y);
            if (c.way == kSideways) {
                headless::WheelSideways(x + 10, y + 10, c.notches);
            } else {
                // Shift goes down before the wheel turns and up again in the same step; left down,
                // it would turn the wheel sideways in the cases that follow.
                if (c.way == kShiftWheel) headless::KeyDown(VK_SHIFT);
                headless::Wheel(x + 10, y + 10, c.notches);
                if (c.way == kShiftWheel) headless::KeyUp(VK_SHIFT);
            }
        });
        steps.push_back([c] {
            EXPECT_EQ(Now(), c.to) << c.name;
            EXPECT_EQ(headless::Caret().y, (c.to.line - c.to.top) * 16) << c.name;
            EXPECT_EQ(headless::Caret().x, (c.to.column - c.to.left) * 8) << c.name;
            EXPECT_EQ(GetScrollPos(editor.frame.mainWindow, SB_VERT), c.to.line / 23) << c.name;
            EXPECT_EQ(GetScrollPos(editor.frame.hScrollBar, SB_CTL), c.to.column / 80) << c.name;
            EXPECT_TRUE(ViewShowsDocument()) << c.name;
        });
    }
    RunEditor(steps);
}

}  // namespace
