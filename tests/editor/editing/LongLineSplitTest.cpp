// SPDX-License-Identifier: MIT
// A line longer than the editing form holds is broken up with Enter: in
// insert mode it splits at the caret as it stands, without indentation,
// into pieces whose concatenation is the line, and a save writes the
// pieces as lines.
#include "editor/editing/EditingTestSupport.h"
#include "editor/files/FileCommandTestSupport.h"
#include "frame/Commands.h"

namespace {

using editing_test::PutCaret;
using Lines = std::vector<std::string>;

class LongLineSplitTest : public FileCommandTest {};

TEST_F(LongLineSplitTest, EnterBreaksALongLineIntoPiecesThatMakeItUp) {
    // Indented, so that an indentation added to a piece would show.
    std::string line = "    ";
    for (int i = 0; line.size() < 1000; ++i) line += static_cast<char>('a' + i % 26);
    WriteFile(Tree("long.txt"), "first\r\n" + line + "\r\nlast\r\n");
    WriteProfile("[TamsaEdit]\ndefindent=auto\n");
    commandLine_ = "long.txt";
    // Each split at a column of the piece the caret is on (line, column).
    const struct {
        SHORT line, column;
    } splits[] = {{1, 255}, {2, 100}, {3, 255}, {4, 1}, {5, 200}};
    Lines seen;
    SHORT caretLine = -1, caretColumn = -1, lineCount = -1;
    int beeps = 0;
    std::vector<std::function<void()>> steps = {[&] { beeps = headless::Beeps(); }};
    for (const auto &split : splits) {
        steps.push_back([split] { PutCaret(split.line, split.column); });
        steps.push_back([] { headless::Press(VK_RETURN); });
    }
    steps.push_back([&] {
        seen = DocumentLines();
        caretLine = editor.document.currentIndex;
        caretColumn = editor.view.caretColumn;
        lineCount = editor.document.lineCount;
        beeps = headless::Beeps() - beeps;
        Command(CMD_SAVE);
    });
    RunEditor(steps);

    const Lines pieces = {line.substr(0, 255), line.substr(255, 100), line.substr(355, 255),
                          line.substr(610, 1),  line.substr(611, 200), line.substr(811)};
    Lines expected = {"first"};
    expected.insert(expected.end(), pieces.begin(), pieces.end());
    expected.push_back("last");
    EXPECT_EQ(seen, expected);
    std::string joined;
    for (const std::string &piece : pieces) joined += piece;
    EXPECT_EQ(joined, line);
    EXPECT_EQ(lineCount, 8);
    EXPECT_EQ(caretLine, 6);
    EXPECT_EQ(caretColumn, 0);
    EXPECT_EQ(beeps, 0);
    std::string file;
    for (const std::string &l : expected) file += l + "\r\n";
    EXPECT_EQ(ReadFile(Tree("long.txt")), file);
}

}  // namespace
