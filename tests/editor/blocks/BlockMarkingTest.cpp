// SPDX-License-Identifier: MIT
// Marking a block of lines with Shift+Up and Shift+Down through the real
// message loop: the growing, shrinking, turning and restarting of the
// block, its ends at the ends of the document, its painting, and the block
// kept whole while Enter and the joins of Delete and Backspace change the
// lines around it.
#include "editor/blocks/BlockTestSupport.h"
#include "text/LineList.h"

namespace {

using namespace editing_test;
using namespace block_test;
using BlockMarkingTest = EditorTest;

// Walks the list from the node after the head sentinel up to the tail sentinel, so the first line
// has index 0. A handle not linked between the two gives -1, which is how ExpectBlockWhole notices
// a block end that names a line no longer in the document.
int IndexOf(HANDLE node) {
    int index = 0;
    for (HANDLE n = NodeAfter(editor.document.headNode); n != editor.document.tailNode;
         n = NodeAfter(n), ++index)
        if (n == node) return index;
    return -1;
}

// The block's ends are lines, the first at or before the last, and no line
// outside them is marked; every line between them is, except `unmarked`.
void ExpectBlockWhole(const char *name, std::vector<int> unmarked = {}) {
    std::vector<int> marked = MarkedLines();
    // With no block marked, the two ends are not looked at; all that is asked is that no line was
    // left marked.
    if (!editor.block.blockMarked) {
        EXPECT_TRUE(marked.empty()) << name;
        return;
    }
    int first = IndexOf(editor.block.blockFirst), last = IndexOf(editor.block.blockLast);
    // A failed ASSERT leaves only this helper, not the step that called it; it keeps the
    // comparison below from running on ends that were not found or are in the wrong order.
    ASSERT_GE(first, 0) << name;
    ASSERT_GE(last, first) << name;
    std::vector<int> expected;
    for (int i = first; i <= last; ++i)
        if (std::find(unmarked.begin(), unmarked.end(), i) == unmarked.end()) expected.push_back(i);
    EXPECT_EQ(marked, expected) << name;
}

// One key and the state expected right after it: the marked lines and the caret's line.
struct Press1 {
    Key key;
    std::vector<int> marked;
    SHORT caret;
};

TEST_F(BlockMarkingTest, GrowsShrinksAndTurnsFromLineTen) {
    const Press1 presses[] = {
        {kShiftUp, {10}, 9},         {kShiftUp, {9, 10}, 8},     {kShiftUp, {8, 9, 10}, 7},
        {kShiftDown, {8, 9, 10}, 8}, {kShiftDown, {9, 10}, 9},   {kShiftDown, {10}, 10},
        {kShiftDown, {10}, 11},      {kShiftDown, {10, 11}, 12},
    };
    std::vector<std::function<void()>> steps{[] {
        ResizeClientTo(640, 400);
        LoadLines(Numbered(20));
        // Column 4 exists in every numbered line, so the caret can keep it through all the
        // presses.
        PutCaret(10, 4);
        editor.document.modified = 0;
    }};
    int n = 0;
    for (const Press1 &p : presses) {
        steps.push_back([p] { Press(p.key); });
        // The checks are a step of their own, so that the message loop handles the key before they
        // run. `n` is captured by value because it goes on counting while the steps are built.
        steps.push_back([p, n] {
            EXPECT_EQ(MarkedLines(), p.marked) << "press " << n;
            EXPECT_EQ(editor.document.currentIndex, p.caret) << "press " << n;
            EXPECT_EQ(editor.view.caretColumn, 4) << "press " << n;
            ExpectBlockWhole("sequence");
            EXPECT_TRUE(ViewShowsDocument()) << "press " << n;
        });
        ++n;
    }
    steps.push_back([] {
        // Direction 1 is a block marked downward, 0 one marked upward; the last presses went down.
        EXPECT_EQ(editor.block.blockDirection, 1);
        EXPECT_EQ(editor.document.modified, 0);
    });
    RunEditor(steps);
}

// The keys are all pressed in one step, so only the state after the last of them is checked.
struct MarkCase {
    const char *name;
    int lines;
    SHORT start;
    std::vector<Key> keys;
    std::vector<int> marked;
    SHORT caret, direction;
};

TEST_F(BlockMarkingTest, BeginsTurnsAndRestartsWhereTheCaretIs) {
    const MarkCase cases[] = {
        {"Shift+Down begins a block", 10, 3, {kShiftDown}, {3}, 4, 1},
        {"grown up to the first line", 10, 2, {kShiftUp, kShiftUp, kShiftUp}, {0, 1, 2}, 0, 0},
        {"one more Shift+Up at the first line",
         10,
         2,
         {kShiftUp, kShiftUp, kShiftUp, kShiftUp},
         {0},
         0,
         0},
        {"grown down to the last line",
         5,
         2,
         {kShiftDown, kShiftDown, kShiftDown},
         {2, 3, 4},
         4,
         1},
        {"one more Shift+Down at the last line",
         5,
         2,
         {kShiftDown, kShiftDown, kShiftDown, kShiftDown},
         {4},
         4,
         1},
        {"the caret moved away",
         10,
         5,
         {kShiftUp, kShiftUp, kDown, kDown, kDown, kShiftUp},
         {6},
         5,
         0},
        {"Shift+Up on the only line of an upward block",
         10,
         5,
         {kShiftUp, kDown, kShiftUp},
         {5},
         4,
         0},
        {"back onto the block, then away from it",
         12,
         10,
         {kShiftUp, kShiftUp, kShiftUp, kShiftDown, kShiftUp},
         {8},
         7,
         0},
        {"a downward block turns upward",
         10,
         5,
         {kShiftDown, kShiftUp, kShiftUp, kShiftUp},
         {4, 5},
         3,
         0},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (const MarkCase &c : cases) {
        steps.push_back([c] {
            LoadLines(Numbered(c.lines));
            PutCaret(c.start, 0);
        });
        steps.push_back([c] {
            for (Key k : c.keys) Press(k);
        });
        steps.push_back([c] {
            EXPECT_EQ(MarkedLines(), c.marked) << c.name;
            EXPECT_EQ(editor.document.currentIndex, c.caret) << c.name;
            EXPECT_EQ(editor.block.blockDirection, c.direction) << c.name;
            ExpectBlockWhole(c.name);
            EXPECT_TRUE(ViewShowsDocument()) << c.name;
        });
    }
    RunEditor(steps);
}

// Growing repaints the caret's row only; a restart repaints the whole text
// area at once, showing the old block's lines in the normal colours.
TEST_F(BlockMarkingTest, GrowingPaintsOneRowAndARestartTheTextArea) {
    RunEditor({[] {
                   ResizeClientTo(640, 400);
                   LoadLines(Numbered(10));
                   PutCaret(5, 0);
               },
               [] {
                   Press(kShiftUp);
                   Press(kShiftUp);
               },
               [] {
                   // Installed only now, a step after the first two presses, so that the rectangle
                   // checked next belongs to the third press.
                   Paints().Install();
                   Press(kShiftUp);
               },
               [] {
                   EXPECT_EQ(Paints().Painted(), (win::PixelRect{0, 48, 640, 64}));
                   EXPECT_TRUE(RowShows(3, "line 3", true));
                   EXPECT_TRUE(RowShows(2, "line 2", false));
                   PutCaret(8, 0);
               },
               [] {
                   Paints().Install();
                   Press(kShiftDown);
               },
               [] {
                   EXPECT_EQ(Paints().Painted(), (win::PixelRect{0, 0, 640, 383}));
                   EXPECT_EQ(MarkedLines(), std::vector<int>{8});
                   EXPECT_TRUE(ViewShowsDocument());
               }});
}

// `marked` is numbered as the lines stand after the join, when those below the deleted line have
// moved up by one.
struct JoinCase {
    const char *name;
    std::vector<Key> marking;  // from line 3, column 0
    SHORT line, column;        // where the join is made
    WORD key;
    std::vector<int> marked;
};

// Joining deletes a line; when it was an end of the block, that end passes
// to its neighbour inside the block, and a block of that line alone is
// gone. Delete reaches the window as a key-down the accelerators left.
TEST_F(BlockMarkingTest, JoinsThatDeleteAnEndOfTheBlockKeepItWhole) {
    const std::vector<Key> threeDown{kShiftDown, kShiftDown, kShiftDown};
    const JoinCase cases[] = {
        {"Backspace deletes the first line", threeDown, 3, 0, VK_BACK, {3, 4}},
        {"Backspace deletes the last line", threeDown, 5, 0, VK_BACK, {3, 4}},
        {"Backspace deletes the only line", {kShiftDown}, 3, 0, VK_BACK, {}},
        {"Delete joins the first line", threeDown, 2, 6, VK_DELETE, {3, 4}},
        {"Delete joins the last line", threeDown, 4, 6, VK_DELETE, {3, 4}},
        {"Delete joins the line after the block", threeDown, 5, 6, VK_DELETE, {3, 4, 5}},
        {"Backspace joins the line after onto the last", threeDown, 6, 0, VK_BACK, {3, 4, 5}},
    };
    std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
    for (const JoinCase &c : cases) {
        steps.push_back([c] {
            LoadLines(Numbered(10));
            PutCaret(3, 0);
            for (Key k : c.marking) Press(k);
        });
        steps.push_back([c] {
            PutCaret(c.line, c.column);
            // Pressed as a key, Delete is the Cut command while a block is marked, so the message
            // is sent straight to the window to make a join.
            if (c.key == VK_DELETE)
                SendMessage(editor.frame.mainWindow, WM_KEYDOWN, VK_DELETE, 0);
            else
                headless::Press(c.key);
        });
        steps.push_back([c] {
            EXPECT_EQ(editor.document.lineCount, 9) << c.name;
            EXPECT_EQ(MarkedLines(), c.marked) << c.name;
            ExpectBlockWhole(c.name);
            EXPECT_TRUE(ViewShowsDocument()) << c.name;
            // The block still serves as one: a restart clears it all.
            PutCaret(8, 0);
            Press(kShiftUp);
        });
        steps.push_back([c] {
            EXPECT_EQ(MarkedLines(), std::vector<int>{8}) << c.name;
            ExpectBlockWhole(c.name);
        });
    }
    RunEditor(steps);
}

TEST_F(BlockMarkingTest, ALineEnterInsertsInsideTheBlockIsShownUnmarkedAndClearedWithIt) {
    RunEditor({[] {
                   ResizeClientTo(640, 400);
                   LoadLines(Numbered(10));
                   PutCaret(3, 0);
                   for (int i = 0; i < 3; ++i) Press(kShiftDown);
               },
               [] {
                   PutCaret(4, 2);
                   headless::Press(VK_RETURN);
               },
               [] {
                   EXPECT_EQ(LineAt(5), "ne 4");
                   EXPECT_EQ(MarkedLines(), (std::vector<int>{3, 4, 6}));
                   ExpectBlockWhole("after Enter", {5});
                   EXPECT_TRUE(ViewShowsDocument());
                   PutCaret(9, 0);
                   Press(kShiftUp);
               },
               [] {
                   EXPECT_EQ(MarkedLines(), std::vector<int>{9});
                   EXPECT_TRUE(ViewShowsDocument());
               }});
}

}  // namespace
