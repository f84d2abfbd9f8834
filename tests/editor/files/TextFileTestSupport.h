// SPDX-License-Identifier: MIT
// Support for the tests of the text file reader and writer: a fixture with
// a temporary directory and a document of no lines, a walk that checks the
// run of lines whole, comparisons that name the first difference, and the
// answering of "Out of Memory" boxes through the headless window system.
//
// Every test runs with the memory layer's checking on (unlocked blocks move
// when resized, freed memory is poisoned) and ends with no block leaked, no
// stale handle used and no file handle left open.
#pragma once
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EditorState.h"
#include "files/TextFile.h"
#include "text/LineList.h"
#include "text/LineListInternal.h"
#include "win/testing/files.h"
#include "win/testing/memory.h"
#include "win/win.h"

namespace textfiletest {

using Lines = std::vector<std::string>;

LineNode Fields(HANDLE node);
std::string Repeat(size_t n, char c);
// n lines "line 0001" ... of `width` characters, each followed by `end`.
std::string NumberedLines(int n, size_t width, const std::string &end);
// The lines of text separated by `end` (the text after the last end, when
// any, is a last line).
Lines Split(const std::string &bytes, const std::string &end);

// Comparisons that name the first difference instead of printing texts of
// thousands of characters whole.
testing::AssertionResult BytesEqual(const char *actualExpr, const char *expectedExpr,
                                    const std::string &actual, const std::string &expected);
testing::AssertionResult LinesEqual(const char *actualExpr, const char *expectedExpr,
                                    const Lines &actual, const Lines &expected);
#define EXPECT_BYTES(actual, expected) \
    EXPECT_PRED_FORMAT2(textfiletest::BytesEqual, actual, expected)
#define EXPECT_LINES(actual, expected) \
    EXPECT_PRED_FORMAT2(textfiletest::LinesEqual, actual, expected)

// The room of the memory layer as it stands, for at most `lines` lines.
inline const TextFileRoom *Room(SHORT lines) {
    static TextFileRoom room;
    room = RoomNow(lines);
    return &room;
}

// The line end the examination finds for the file (nonzero: LF lines).
inline SHORT ExaminedLineEnd(const std::string &path) {
    OFSTRUCT record{};
    TextFileInfo info{};
    FileExamine(path.c_str(), &record, Room(kMaxDocumentLines), &info);
    return info.lfLines;
}

class TextFileTest : public testing::Test {
protected:
    void SetUp() override {
        MemoryTestReset();
        MemoryTestSetChecking(true);
        FilesTestReset();
        editor = EditorState{};
        char pattern[] = "/tmp/textfile-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        liveBefore_ = MemoryTestLiveBlocks();
        // A document of no lines: head and tail, each test adds its own.
        ASSERT_TRUE(CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                                   &editor.document.currentLine));
        DeleteLine(editor.document.currentLine);
        editor.document.lineCount = 0;
    }

    void TearDown() override {
        AllowAllocations();
        FilesTestReset();
        FreeLineList(editor.document.headNode, editor.document.tailNode);
        EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore_) << "blocks leaked";
        EXPECT_EQ(MemoryTestInvalidHandleUses(), 0u) << "a freed or unknown handle was used";
        EXPECT_EQ(FilesTestOpenHandles(), 0) << "a file was left open";
        MemoryTestReset();
        std::string command = "chmod -R u+w '" + dir_ + "' && rm -rf '" + dir_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    static void AllowAllocations() {
        MemoryTestFailAllocation(0);
        MemoryTestFailAllocationsAfter(-1);
        MemoryTestCapBytes(MEMORY_TEST_NO_CAP);
    }

    std::string Path(const std::string &name) const { return dir_ + "/" + name; }

    void WriteFile(const std::string &name, const std::string &bytes) const {
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good());
    }

    std::string ReadFile(const std::string &name) const {
        std::ifstream in(Path(name), std::ios::binary);
        if (!in) return "<missing>";
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // The entries of the test directory, so that a staging file left
    // behind shows.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        DIR *listing = opendir(dir_.c_str());
        while (dirent *entry = readdir(listing))
            if (std::strcmp(entry->d_name, ".") && std::strcmp(entry->d_name, ".."))
                names.push_back(entry->d_name);
        closedir(listing);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Appends a compact line built the way the reader builds one.
    static HANDLE AppendLine(const std::string &text) {
        HANDLE node = GlobalAlloc(GMEM_MOVEABLE, kLineNodeBytes);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        HANDLE before = Fields(editor.document.tailNode).prev;
        *LockNode(node) =
            LineNode{0, before, editor.document.tailNode, SHORT(text.size()), block, 0, 0, 0};
        UnlockNode(node);
        LockNode(before)->next = node;
        UnlockNode(before);
        LockNode(editor.document.tailNode)->prev = node;
        UnlockNode(editor.document.tailNode);
        editor.document.lineCount++;
        return node;
    }

    static void SetDocument(const Lines &lines) {
        ClearDocument();
        for (const std::string &line : lines) AppendLine(line);
        editor.document.currentLine = Fields(editor.document.headNode).next;
        editor.document.currentIndex = 0;
    }

    static void ClearDocument() {
        HANDLE first = Fields(editor.document.headNode).next;
        if (first != editor.document.tailNode)
            DeleteLineRange(first, Fields(editor.document.tailNode).prev);
        editor.document.lineCount = 0;
        editor.document.currentLine = editor.document.tailNode;
    }

    // The lines between the sentinels, checked as the reader must leave
    // them: links both ways, every node and text unlocked, every line
    // compact with a text block of exactly length + 1 bytes.
    static Lines Document() {
        Lines lines;
        HANDLE previous = editor.document.headNode;
        for (HANDLE node = Fields(editor.document.headNode).next; node != editor.document.tailNode;
             node = Fields(node).next) {
            if (node == 0 || lines.size() > 100000) {
                ADD_FAILURE() << "the links end before tailNode";
                break;
            }
            LineNode line = Fields(node);
            std::string text = static_cast<const char *>(GlobalLock(line.text));
            GlobalUnlock(line.text);
            EXPECT_EQ(line.prev, previous) << "line " << lines.size();
            EXPECT_EQ(GlobalFlags(node) & 0xFF, 0) << "line " << lines.size();
            EXPECT_EQ(GlobalFlags(line.text) & 0xFF, 0) << "line " << lines.size();
            EXPECT_EQ(line.expanded, 0) << "line " << lines.size();
            EXPECT_EQ(line.marked, 0) << "line " << lines.size();
            EXPECT_EQ(line.length, SHORT(text.size())) << "line " << lines.size();
            EXPECT_EQ(GlobalSize(line.text), text.size() + 1) << "line " << lines.size();
            lines.push_back(text);
            previous = node;
        }
        EXPECT_EQ(Fields(editor.document.tailNode).prev, previous) << "tailNode's prev";
        return lines;
    }

public:
    // The document read where no gtest fixture is at hand (a box's handler).
    static Lines DocumentForBox() { return Document(); }
    static void ClearDocumentForTests() { ClearDocument(); }

protected:
    // Reads the file `name` between the sentinels of the document, with the
    // line end its examination finds.
    SHORT Read(const std::string &name, TextFileInfo *info,
               SHORT maxLines = kMaxDocumentLines) const {
        OFSTRUCT record{};
        return FileRead(Path(name).c_str(), &record, editor.document.headNode,
                        editor.document.tailNode, maxLines, ExaminedLineEnd(Path(name)), info);
    }

    SHORT Write(const std::string &name, SHORT lfLines, TextFileResult *result) const {
        OFSTRUCT record{};
        TextFileInfo info{};
        SHORT written = FileWrite(Path(name).c_str(), &record, editor.document.headNode,
                                  editor.document.tailNode, lfLines, &info);
        if (result) *result = info.result;
        return written;
    }

    std::string dir_;
    size_t liveBefore_ = 0;
};

// What an "Out of Memory" box showed, and the document as it stood meanwhile.
struct BoxSeen {
    int boxes = 0;
    std::string caption, text;
    Lines document;
    HANDLE currentLine = 0;
};

// Answers every message box with Enter, noting in *seen what it showed.
void AnswerBoxes(BoxSeen *seen);

}  // namespace textfiletest
