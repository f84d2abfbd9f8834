// SPDX-License-Identifier: MIT
// The arrow keys through the real message loop: where the caret goes, how
// the view follows, and that a one-row or one-column move scrolls the
// window's contents and paints only the strip it uncovers.
#include "editor/editing/EditingTestSupport.h"

namespace {

using namespace editing_test;
using CaretMovementTest = EditorTest;

struct Place {
    SHORT line, column, top, left;
    bool operator==(const Place &) const = default;
};

// GoogleTest prints a Place through this operator when a comparison fails; it finds it by argument
// lookup, so the operator has to stay in the same namespace as Place.
std::ostream &operator<<(std::ostream &out, const Place &p) {
    return out << "line " << p.line << " column " << p.column << " top " << p.top << " left "
               << p.left;
}

// Reads the editor's live state, so the result means something only in a step that runs after the
// key or click.
Place Now() {
    return Place{editor.document.currentIndex, editor.view.caretColumn, editor.view.topLine,
                 editor.view.leftColumn};
}

struct MoveCase {
    const char *name;
    Place from;
    WORD key;
    Place to;
};

// A document of 100 lines; line 4 is 100 characters long, the others short.
std::vector<std::string> HundredLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i)
        lines.push_back(i == 4 ? Letters(100) : "line " + std::to_string(i));
    return lines;
}

TEST_F(CaretMovementTest, ArrowKeysMoveTheCaretAndTheViewFollows) {
    // 80 visible columns, 23 visible rows.
    const MoveCase cases[] = {
        {"up on the top row of a scrolled view", {10, 3, 10, 0}, VK_UP, {9, 3, 9, 0}},
        {"up inside the view", {12, 3, 10, 0}, VK_UP, {11, 3, 10, 0}},
        {"up on the first line", {0, 0, 0, 0}, VK_UP, {0, 0, 0, 0}},
        {"down on the bottom row", {22, 7, 0, 0}, VK_DOWN, {23, 7, 1, 0}},
        {"down on the last line", {99, 0, 77, 0}, VK_DOWN, {99, 0, 77, 0}},
        {"down keeps a column beyond the line's end", {3, 200, 0, 150}, VK_DOWN, {4, 200, 0, 150}},
        {"right from 254", {0, 254, 0, 175}, VK_RIGHT, {0, 255, 0, 176}},
        {"right at 255", {0, 255, 0, 176}, VK_RIGHT, {0, 255, 0, 176}},
        {"right to the last whole cell", {0, 78, 0, 0}, VK_RIGHT, {0, 79, 0, 0}},
        {"right beyond the last whole cell", {0, 79, 0, 0}, VK_RIGHT, {0, 80, 0, 1}},
        {"left inside the view", {0, 9, 0, 0}, VK_LEFT, {0, 8, 0, 0}},
        {"left beyond the left edge", {0, 5, 0, 5}, VK_LEFT, {0, 4, 0, 4}},
        {"left at column 0 to a long line's end", {5, 0, 0, 0}, VK_LEFT, {4, 100, 0, 21}},
        {"left at column 0 to a short line's end", {6, 0, 0, 0}, VK_LEFT, {5, 6, 0, 0}},
        {"left at column 0 of the top row", {10, 0, 10, 0}, VK_LEFT, {9, 6, 9, 0}},
        {"left at column 0 of the first line", {0, 0, 0, 0}, VK_LEFT, {0, 0, 0, 0}},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (const MoveCase &c : cases) {
        // Each case loads the document afresh, so no case depends on where the one before it left
        // the caret or the view.
        steps.push_back([c] {
            LoadLines(HundredLines());
            PutCaret(c.from.line, c.from.column, c.from.top, c.from.left);
        });
        steps.push_back([c] { headless::Press(c.key); });
        steps.push_back([c] {
            EXPECT_EQ(Now(), c.to) << c.name;
            headless::CaretInfo caret = headless::Caret();
            // A cell is 8 by 16 pixels: column 100 with left 21 is drawn at x = 79 * 8 = 632.
            EXPECT_EQ(caret.x, (c.to.column - c.to.left) * 8) << c.name;
            EXPECT_EQ(caret.y, (c.to.line - c.to.top) * 16) << c.name;
            EXPECT_TRUE(ViewShowsDocument()) << c.name;
        });
    }
    RunEditor(steps);
}

// In a text area of exactly 80 cells the caret reaching the right edge,
// up to column 255, makes the view follow so that the caret stays drawn
// inside the window, in either mode.
TEST_F(CaretMovementTest, TheCaretStaysInTheWindowUpToColumn255) {
    struct Case {
        const char *name;
        Place from;
        std::function<void()> act;
        Place to;
    };
    const Case cases[] = {
        {"End on a line of 1000", {1, 0, 0, 0}, [] { headless::Press(VK_END); }, {1, 255, 0, 176}},
        {"End on a line of 100", {4, 0, 0, 0}, [] { headless::Press(VK_END); }, {4, 100, 0, 21}},
        {"typing at 254", {2, 254, 0, 175}, [] { headless::Type("x"); }, {2, 255, 0, 176}},
        {"Ctrl+End", {0, 0, 0, 0}, [] { headless::Press(VK_END, {VK_CONTROL}); }, {99, 100, 77, 21}},
        {"a click in the last cell",
         {1, 0, 0, 176},
         [] {
             int x = 0, y = 0;
             ClientOrigin(editor.frame.mainWindow, &x, &y);
             // Pixel 639 lies in cell 79 (639 / 8), and 176 + 79 = 255; 16 + 8 is the middle of
             // row 1, the line of 1000 characters.
             headless::Click(x + 639, y + 16 + 8);
         },
         {1, 255, 0, 176}},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (SHORT insert : {1, 0}) {
        for (const Case &c : cases) {
            // The case is captured by reference, so the table must outlive RunEditor; the mode is
            // captured by value because the loop changes it.
            steps.push_back([&c, insert] {
                std::vector<std::string> lines = HundredLines();
                lines[1] = Letters(1000);
                lines[2] = Letters(254);
                lines[99] = Letters(100);
                LoadLines(lines);
                SetInsertMode(insert);
                PutCaret(c.from.line, c.from.column, c.from.top, c.from.left);
            });
            steps.push_back([&c] { c.act(); });
            steps.push_back([&c, insert] {
                SCOPED_TRACE(std::string(c.name) + (insert ? ", insert" : ", overwrite"));
                EXPECT_EQ(Now(), c.to);
                headless::CaretInfo caret = headless::Caret();
                EXPECT_TRUE(caret.shown);
                EXPECT_EQ(caret.x, (c.to.column - c.to.left) * 8);
                EXPECT_GE(caret.x, 0);
                // The position alone is not enough: at x = 632 only 8 pixels remain, so the
                // caret's width in either mode must fit into them.
                EXPECT_LE(caret.x + caret.width, editor.frame.clientWidth) << "drawn past the edge";
                EXPECT_TRUE(ViewShowsDocument());
            });
        }
    }
    RunEditor(steps);
}

struct StripCase {
    const char *name;
    Place from;
    WORD key;
    win::PixelRect painted;  // client coordinates of the 640 x 383 text area
};

TEST_F(CaretMovementTest, MovesByOneRowOrColumnScrollTheContentsAndPaintOnlyTheUncoveredStrip) {
    // A scroll uncovers a strip as wide as the move: one row down leaves the bottom 16 pixels, 383
    // - 16 = 367, and one column right leaves 640 - 8 = 632 onward. The move inside the view
    // scrolls nothing, so its rectangle is empty.
    const StripCase cases[] = {
        {"down on the bottom row", {22, 0, 0, 0}, VK_DOWN, {0, 367, 640, 383}},
        {"up on the top row", {10, 0, 10, 0}, VK_UP, {0, 0, 640, 16}},
        {"right beyond the last whole cell", {1, 79, 0, 0}, VK_RIGHT, {632, 0, 640, 383}},
        {"left beyond the left edge", {1, 5, 0, 5}, VK_LEFT, {0, 0, 8, 383}},
        {"a move inside the view", {5, 5, 0, 0}, VK_DOWN, {}},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (const StripCase &c : cases) {
        steps.push_back([c] {
            LoadLines(HundredLines());
            PutCaret(c.from.line, c.from.column, c.from.top, c.from.left);
        });
        steps.push_back([c] {
            // Installed after the setup step and just before the key, so that the painting caused
            // by loading the document is not taken for that of the move.
            Paints().Install();
            headless::Press(c.key);
        });
        steps.push_back([c] {
            EXPECT_EQ(Paints().Painted(), c.painted) << c.name;
            EXPECT_TRUE(ViewShowsDocument()) << c.name;
        });
    }
    RunEditor(steps);
}

}  // namespace
