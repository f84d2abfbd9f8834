// SPDX-License-Identifier: MIT
// Blocks far beyond 16-bit sizes through the real program: a block of
// 40,000 bytes of text and one of 20,000 lines, copied, duplicated, moved
// and cut and pasted, each step compared with the file the program saves.
// A Duplicate the document cannot hold is refused and changes nothing.
#include "editor/blocks/BlockTestSupport.h"
#include "editor/files/FileCommandTestSupport.h"
#include "files/TextFile.h"
#include "text/LineList.h"
#include "win/testing/memory.h"

namespace {

using namespace block_test;
using Lines = std::vector<std::string>;

Lines Block(int count, int width) {
    Lines lines;
    for (int i = 0; i < count; ++i) {
        std::string line = std::to_string(i) + ":";
        while (static_cast<int>(line.size()) < width)
            line += static_cast<char>('a' + (i + line.size()) % 26);
        lines.push_back(line);
    }
    return lines;
}

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines &part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::string FileOf(const Lines &lines) {
    std::string bytes;
    for (const std::string &line : lines) bytes += line + "\r\n";
    return bytes;
}

// Marks lines first through last as a block grown downward, as Shift+Down
// would, without a key press for each.
void MarkLines(int first, int last) {
    HANDLE node = NodeAfter(editor.document.headNode);
    for (int i = 0; i < first; ++i) node = NodeAfter(node);
    editor.block.blockFirst = node;
    for (int i = first; i <= last; ++i, node = NodeAfter(node)) {
        SetLineMarked(node, 1);
        editor.block.blockLast = node;
    }
    editor.block.blockMarked = 1;
    editor.block.blockDirection = BLOCK_DOWN;
}

class LargeBlockTest : public FileCommandTest {
protected:
    void RunScenario(const Lines &block);
};

void LargeBlockTest::RunScenario(const Lines &block) {
    const Lines top{"top a", "top b"}, end{"end a", "end b"};
    const int n = static_cast<int>(block.size());
    const bool twiceFits = 2 * n + 4 <= kMaxDocumentLines;
    const std::string path = Tree("big.txt");
    WriteFile(path, FileOf(Join({top, block, end})));
    auto saved = [path] { return ReadFile(path); };
    std::vector<std::function<void()>> steps = OpenSteps("big.txt");
    steps.push_back([n] {
        ASSERT_EQ(editor.document.lineCount, n + 4);
        MarkLines(2, n + 1);
        editing_test::PutCaret(static_cast<SHORT>(n + 2), 0);
        Press({kCopy, kDuplicate});
    });
    if (!twiceFits) {
        steps.push_back([] {
            const std::string text = SeeBox().text;
            EXPECT_EQ(text.rfind("The clipboard holds ", 0), 0u) << text;
            EXPECT_NE(text.find(" lines; the document has room for "), std::string::npos) << text;
            headless::Press(VK_RETURN);
        });
    }
    steps.push_back([&block] {
        EXPECT_EQ(ClipboardBytes(), CfText(block));
        headless::Press(VK_F3);
    });
    Lines afterDuplicate = twiceFits ? Join({top, block, block, end}) : Join({top, block, end});
    steps.push_back([=] {
        EXPECT_TRUE(saved() == FileOf(afterDuplicate)) << "after Duplicate";
        headless::Press(VK_HOME, {VK_CONTROL});
        Press({kMove});
        headless::Press(VK_F3);
    });
    Lines afterMove = twiceFits ? Join({block, top, block, end}) : Join({block, top, end});
    steps.push_back([=] {
        EXPECT_TRUE(saved() == FileOf(afterMove)) << "after Move";
        EXPECT_EQ(editor.document.currentIndex, n);
        Press({kCut});
        headless::Press(VK_END, {VK_CONTROL});
        Press({kPaste});
        headless::Press(VK_F3);
    });
    Lines afterPaste = twiceFits ? Join({top, block, {"end a"}, block, {"end b"}})
                                 : Join({top, {"end a"}, block, {"end b"}});
    steps.push_back([=] {
        EXPECT_TRUE(saved() == FileOf(afterPaste)) << "after Cut and Paste";
        EXPECT_EQ(editor.document.lineCount, static_cast<SHORT>(afterPaste.size()));
    });
    RunEditor(steps);
}

// Checking mode moves the clipboard's text at every line it grows by,
// which for these sizes costs seconds and shows nothing more.
TEST_F(LargeBlockTest, FortyThousandBytesLoseNothing) {
    MemoryTestSetChecking(false);
    Lines block = Block(160, 248);  // 160 x (248 + 2) = 40,000 bytes and the NUL
    ASSERT_EQ(CfText(block).size(), 40001u);
    RunScenario(block);
}

TEST_F(LargeBlockTest, TwentyThousandLinesLoseNothing) {
    MemoryTestSetChecking(false);
    RunScenario(Block(20000, 12));
}

}  // namespace
