// SPDX-License-Identifier: MIT
// Delete, Backspace and Enter through the real message loop, in both modes:
// deleting, blanking, joining with padding and the 254-character limit,
// splitting, automatic indentation, and the view kept on the caret.
#include "editor/editing/EditingTestSupport.h"

namespace {

using namespace editing_test;

// Runs Delete, Backspace and Enter against tables of small documents and checks the text, caret,
// view, modified flag and screen after each key. RunCases sizes the window once, then AddCase
// appends three steps per case: set up, press, check. The steps must stay separate, since the
// repaint caused by the setup has to finish before paints are logged, and the key has to be
// handled before the results are read. Expected rectangles are in client pixels, with cells 8 wide
// and 16 high.
const win::PixelRect kUnchecked{-1, -1, -1, -1};
// 383 pixels hold 23 whole rows of 16, numbered 0 to 22, and 15 pixels of a 24th. The cases for
// the bottom row therefore use row 22.
const win::PixelRect kTextArea{0, 0, 640, 383};
// A join: the joined line's row and every row below it, which move up.
win::PixelRect RowsFrom(int row) {
    // RowsFrom(1) is (0, 16)-(640, 383), which leaves row 0 out.
    return {0, row * 16, 640, 383};
}

// The first fields describe the state before the key, the rest what is expected after it. Values
// are given by position, so a case that needs a scrolled view must also fill in painted, with
// kUnchecked if the area does not matter. An empty painted is different: it demands that nothing
// was painted.
struct EditCase {
    const char *name;
    SHORT insert, indent;
    std::vector<std::string> lines;
    SHORT line, column;
    WORD key;
    std::vector<std::string> result;
    SHORT caretLine, caretColumn;
    SHORT modified;
    win::PixelRect painted = kUnchecked;
    SHORT top = 0, left = 0, topAfter = 0, leftAfter = 0;
};

std::vector<std::string> Numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

std::vector<std::string> SplitAt(std::vector<std::string> lines, size_t line, size_t column) {
    std::string tail = lines[line].substr(column);
    lines[line].resize(column);
    lines.insert(lines.begin() + static_cast<long>(line) + 1, tail);
    return lines;
}

void AddCase(std::vector<std::function<void()>> *steps, const EditCase &c) {
    steps->push_back([c] {
        LoadLines(c.lines);
        SetInsertMode(c.insert);
        editor.frame.autoIndent = c.indent;
        PutCaret(c.line, c.column, c.top, c.left);
        // Cleared last, so that the flag checked later reflects the key alone.
        editor.document.modified = 0;
    });
    steps->push_back([c] {
        // PutCaret invalidated the whole window in the step before. Starting the log here leaves
        // that repaint out, so Painted() covers only what the key caused.
        Paints().Install();
        headless::Press(c.key);
    });
    steps->push_back([c] {
        std::vector<std::string> lines;
        // Reads as many lines as lineCount claims, so a count larger than the list shows up as
        // "<no line>" entries.
        for (int i = 0; i < editor.document.lineCount; ++i) lines.push_back(LineAt(i));
        EXPECT_EQ(lines, c.result) << c.name;
        EXPECT_EQ(editor.document.currentIndex, c.caretLine) << c.name;
        EXPECT_EQ(editor.view.caretColumn, c.caretColumn) << c.name;
        EXPECT_EQ(editor.view.topLine, c.topAfter) << c.name;
        EXPECT_EQ(editor.view.leftColumn, c.leftAfter) << c.name;
        EXPECT_EQ(editor.document.modified, c.modified) << c.name;
        // The painted area catches a key that repaints too much; ViewShowsDocument below catches
        // one that repaints too little.
        if (!(c.painted == kUnchecked)) {
            EXPECT_EQ(Paints().Painted(), c.painted) << c.name;
        }
        headless::CaretInfo caret = headless::Caret();
        EXPECT_EQ(caret.x, (c.caretColumn - c.leftAfter) * 8) << c.name;
        EXPECT_EQ(caret.y, (c.caretLine - c.topAfter) * 16) << c.name;
        EXPECT_TRUE(ViewShowsDocument()) << c.name;
    });
}

class LineEditingTest : public EditorTest {
protected:
    // Each case loads its lines, sets the modes and the caret, presses the
    // key, and checks the document, the caret, the view, the paints and the
    // screen.
    void RunCases(const std::vector<EditCase> &cases) {
        // This size gives the 80 columns and 23 whole rows that the expected rectangles and scroll
        // positions are computed from.
        std::vector<std::function<void()>> steps{[] { ResizeClientTo(640, 400); }};
        for (const EditCase &c : cases) AddCase(&steps, c);
        RunEditor(steps);
    }
};

TEST_F(LineEditingTest, DeleteRemovesTheCharacterOrJoinsTheNextLine) {
    // The second text starts at 'k' while the first ends at 'r', so the seam of a join can be told
    // from one unbroken run of letters.
    const std::string l20 = Letters(20), l200 = Letters(200), next100 = Letters(100, 'k');
    // Deleting inside a line repaints only its row, from the caret's column on: column 2 of row 1
    // starts at (16, 16). A join first pads the line to the caret, so 20 letters with the caret at
    // 25 get 5 spaces. The result is cut at 254 characters: 200 letters take 54 of the next line.
    // At column 255 the padding alone passes that limit, so the next line is dropped entirely. At
    // or beyond the end of the last line nothing changes and modified stays 0.
    RunCases({
        {"in the middle of a line",
         1,
         0,
         {"x", "abcdef", "y"},
         1,
         2,
         VK_DELETE,
         {"x", "abdef", "y"},
         1,
         2,
         1,
         {16, 16, 72, 32}},
        {"at the end of a line",
         1,
         0,
         {"x", "abc", "0123456789", "y"},
         1,
         3,
         VK_DELETE,
         {"x", "abc0123456789", "y"},
         1,
         3,
         1,
         RowsFrom(1)},
        {"five columns beyond the end",
         0,
         0,
         {l20, "next"},
         0,
         25,
         VK_DELETE,
         {l20 + "     next"},
         0,
         25,
         1,
         kTextArea},
        {"a join keeps 254 characters",
         1,
         0,
         {l200, next100},
         0,
         200,
         VK_DELETE,
         {l200 + next100.substr(0, 54)},
         0,
         200,
         1},
        {"a join at column 255 keeps none of the next line",
         1,
         0,
         {l200, next100},
         0,
         255,
         VK_DELETE,
         {l200 + std::string(55, ' ')},
         0,
         255,
         1,
         kUnchecked,
         0,
         200,
         0,
         200},
        {"at the end of the last line",
         1,
         0,
         {"x", "abc"},
         1,
         3,
         VK_DELETE,
         {"x", "abc"},
         1,
         3,
         0,
         {}},
        {"beyond the end of the last line",
         1,
         0,
         {"x", "abc"},
         1,
         9,
         VK_DELETE,
         {"x", "abc"},
         1,
         9,
         0,
         {}},
    });
}

// In insert mode the caret steps left and then acts as Delete would there. From column 3 of
// "abcdef" it removes the 'c'; from column 6 of "abc" it lands on 5, still beyond the end, and
// joins with two spaces of padding. Column 0 goes to the end of the line above and joins. On the
// first line there is no step to take, yet the character at column 0 is still deleted.
TEST_F(LineEditingTest, BackspaceMovesLeftThenDeletesOrBlanks) {
    // In overwrite mode the character is blanked and the rest stays in place: column 5 steps to 4,
    // and only that cell, x from 32 to 40, is repainted. Moving up from column 0 of a later line,
    // or moving beyond the end of the text, changes no text and leaves modified at 0.
    RunCases({
        {"insert, in the middle", 1, 0, {"abcdef"}, 0, 3, VK_BACK, {"abdef"}, 0, 2, 1},
        {"insert, column 0 of line 3",
         1,
         0,
         {"l0", "l1", "line2", "line3"},
         3,
         0,
         VK_BACK,
         {"l0", "l1", "line2line3"},
         2,
         5,
         1,
         RowsFrom(2)},
        {"insert, column 0 of the first line",
         1,
         0,
         {"abc", "d"},
         0,
         0,
         VK_BACK,
         {"bc", "d"},
         0,
         0,
         1},
        {"insert, two beyond the end",
         1,
         0,
         {"abc", "next"},
         0,
         6,
         VK_BACK,
         {"abc  next"},
         0,
         5,
         1},
        {"insert, one beyond the end", 1, 0, {"abc", "next"}, 0, 4, VK_BACK, {"abcnext"}, 0, 3, 1},
        {"insert, beyond the end of the last line",
         1,
         0,
         {"x", "abc"},
         1,
         6,
         VK_BACK,
         {"x", "abc"},
         1,
         5,
         0},
        {"overwrite, column 5 of ten",
         0,
         0,
         {"x", "0123456789"},
         1,
         5,
         VK_BACK,
         {"x", "0123 56789"},
         1,
         4,
         1,
         {32, 16, 40, 32}},
        {"overwrite, beyond the end", 0, 0, {"abc"}, 0, 6, VK_BACK, {"abc"}, 0, 5, 0},
        {"overwrite, column 0 of the first line", 0, 0, {"abc"}, 0, 0, VK_BACK, {" bc"}, 0, 0, 1},
        {"overwrite, column 0 of a later line",
         0,
         0,
         {"ab", "cd"},
         1,
         0,
         VK_BACK,
         {"ab", "cd"},
         0,
         2,
         0},
    });
}

// Insert mode splits the line at the caret, and with indentation on the new line repeats the
// leading spaces: "    abcdef" at column 7 gives "    def" with the caret at 4. At column 0 the
// line already has its spaces, so none are added and the caret stays at 0. Overwrite mode only
// moves to column 0 of the next line, ignoring indentation, or of the same line when it is the
// last.
TEST_F(LineEditingTest, EnterSplitsOrMovesAndIndents) {
    RunCases({
        {"insert, in the middle",
         1,
         0,
         {"x", "abcdef", "y"},
         1,
         3,
         VK_RETURN,
         {"x", "abc", "def", "y"},
         2,
         0,
         1,
         {0, 16, 640, 383}},
        {"insert, with indentation",
         1,
         1,
         {"    abcdef"},
         0,
         7,
         VK_RETURN,
         {"    abc", "    def"},
         1,
         4,
         1},
        {"insert, at column 0",
         1,
         1,
         {"x", "    abc"},
         1,
         0,
         VK_RETURN,
         {"x", "", "    abc"},
         2,
         0,
         1,
         {0, 16, 640, 383}},
        {"insert, beyond the end", 1, 0, {"abc", "y"}, 0, 6, VK_RETURN, {"abc", "", "y"}, 1, 0, 1},
        {"insert, at the end of the last line",
         1,
         0,
         {"abc"},
         0,
         3,
         VK_RETURN,
         {"abc", ""},
         1,
         0,
         1},
        {"overwrite, in the middle",
         0,
         1,
         {"  abc", "def"},
         0,
         3,
         VK_RETURN,
         {"  abc", "def"},
         1,
         0,
         0,
         {}},
        {"overwrite, on the last line", 0, 0, {"abc"}, 0, 2, VK_RETURN, {"abc"}, 0, 0, 0, {}},
        {"insert, on the bottom row", 1, 0, Numbered(30), 22, 2, VK_RETURN,
         SplitAt(Numbered(30), 22, 2), 23, 0, 1, kUnchecked, 0, 0, 1, 0},
        {"overwrite, on the bottom row",
         0,
         0,
         Numbered(30),
         22,
         2,
         VK_RETURN,
         Numbered(30),
         23,
         0,
         0,
         {0, 367, 640, 383},
         0,
         0,
         1,
         0},
        {"insert, scrolled sideways",
         1,
         0,
         {"x", Letters(120)},
         1,
         100,
         VK_RETURN,
         SplitAt({"x", Letters(120)}, 1, 100),
         2,
         0,
         1,
         kTextArea,
         0,
         50,
         0,
         0},
        {"insert, scrolled sideways on the bottom row", 1, 0, Numbered(30), 22, 60, VK_RETURN,
         SplitAt(Numbered(30), 22, 7), 23, 0, 1, kTextArea, 0, 40, 1, 0},
    });
}

}  // namespace
