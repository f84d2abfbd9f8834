// The text file reader and writer through real files: the line-end rule as a
// table of byte strings read, examined and written back; writing lines out,
// also through the small buffers; refused files that leave the document as
// it was; a full disk, a failed replace and a read-only file that leave the
// old file whole; memory running out while reading or writing.
//
// Sections: the fixture (a temporary directory, a document of no lines, a
// walk that checks the run of lines whole); reading and writing back;
// writing; refused files; failed writes; memory running out (with the
// headless window system, which answers the "Out of Memory" box).
//
// Every test runs with the memory layer's checking on (unlocked blocks move
// when resized, freed memory is poisoned) and ends with no block leaked, no
// stale handle used and no file handle left open.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EditorState.h"
#include "files/TextFile.h"
#include "headless/Headless.h"
#include "text/LineList.h"
#include "win/testing/files.h"
#include "win/testing/memory.h"
#include "win/win.h"

namespace {

using Lines = std::vector<std::string>;

LineNode Fields(HANDLE node) {
    LineNode fields = *static_cast<LineNode *>(GlobalLock(node));
    GlobalUnlock(node);
    return fields;
}

std::string Repeat(size_t n, char c) {
    return std::string(n, c);
}

// n lines "line 0001" ... of `width` characters, each followed by `end`.
std::string NumberedLines(int n, size_t width, const std::string &end) {
    std::string bytes;
    for (int i = 0; i < n; i++) {
        char head[16];
        std::snprintf(head, sizeof head, "line %04d", i);
        std::string line = head;
        line.resize(width, static_cast<char>('a' + i % 26));
        bytes += line + end;
    }
    return bytes;
}

// The lines of text separated by `end` (the text after the last end, when
// any, is a last line).
Lines Split(const std::string &bytes, const std::string &end) {
    Lines lines;
    size_t from = 0;
    while (from < bytes.size()) {
        size_t at = bytes.find(end, from);
        if (at == std::string::npos) at = bytes.size();
        lines.push_back(bytes.substr(from, at - from));
        from = at + end.size();
    }
    return lines;
}

// Comparisons that name the first difference instead of printing texts of
// thousands of characters whole.
std::string Excerpt(const std::string &text, size_t at) {
    std::string part = text.substr(at > 8 ? at - 8 : 0, 24);
    std::string shown;
    for (char c : part) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    }
    return "\"" + shown + "\" (" + std::to_string(text.size()) + " bytes)";
}

testing::AssertionResult BytesEqual(const char *actualExpr, const char *expectedExpr,
                                    const std::string &actual, const std::string &expected) {
    if (actual == expected) return testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) at++;
    return testing::AssertionFailure()
           << actualExpr << " and " << expectedExpr << " differ at byte " << at << ": "
           << Excerpt(actual, at) << " against " << Excerpt(expected, at);
}

testing::AssertionResult LinesEqual(const char *actualExpr, const char *expectedExpr,
                                    const Lines &actual, const Lines &expected) {
    if (actual == expected) return testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) at++;
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << actualExpr << " has " << actual.size() << " lines, " << expectedExpr << " "
            << expected.size() << "; they differ at line " << at;
    if (at < actual.size() && at < expected.size())
        failure << ": " << BytesEqual("", "", actual[at], expected[at]).message();
    return failure;
}

#define EXPECT_BYTES(actual, expected) EXPECT_PRED_FORMAT2(BytesEqual, actual, expected)
#define EXPECT_LINES(actual, expected) EXPECT_PRED_FORMAT2(LinesEqual, actual, expected)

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
        ASSERT_TRUE(CreateLineList(&editor.headNode, &editor.tailNode, &editor.currentLine));
        DeleteLine(editor.currentLine);
        editor.lineCount = 0;
    }

    void TearDown() override {
        AllowAllocations();
        FilesTestReset();
        FreeLineList(editor.headNode, editor.tailNode);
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
        HANDLE before = Fields(editor.tailNode).prev;
        *LockNode(node) = LineNode{0, before, editor.tailNode, SHORT(text.size()), block, 0, 0, 0};
        UnlockNode(node);
        LockNode(before)->next = node;
        UnlockNode(before);
        LockNode(editor.tailNode)->prev = node;
        UnlockNode(editor.tailNode);
        editor.lineCount++;
        return node;
    }

    static void SetDocument(const Lines &lines) {
        ClearDocument();
        for (const std::string &line : lines) AppendLine(line);
        editor.currentLine = Fields(editor.headNode).next;
        editor.currentIndex = 0;
    }

    static void ClearDocument() {
        HANDLE first = Fields(editor.headNode).next;
        if (first != editor.tailNode) DeleteLineRange(first, Fields(editor.tailNode).prev);
        editor.lineCount = 0;
        editor.currentLine = editor.tailNode;
    }

    // The lines between the sentinels, checked as the reader must leave
    // them: links both ways, every node and text unlocked, every line
    // compact with a text block of exactly length + 1 bytes.
    static Lines Document() {
        Lines lines;
        HANDLE previous = editor.headNode;
        for (HANDLE node = Fields(editor.headNode).next; node != editor.tailNode;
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
        EXPECT_EQ(Fields(editor.tailNode).prev, previous) << "tailNode's prev";
        return lines;
    }

public:
    // The document read where no gtest fixture is at hand (a box's handler).
    static Lines DocumentForBox() { return Document(); }

protected:
    // Reads the file `name` between the sentinels of the document.
    SHORT Read(const std::string &name, TextFileInfo *info,
               SHORT maxLines = kMaxDocumentLines) const {
        OFSTRUCT record{};
        return FileRead(Path(name).c_str(), &record, editor.headNode, editor.tailNode, maxLines,
                        info);
    }

    SHORT Write(const std::string &name, SHORT lfLines, TextFileResult *result) const {
        OFSTRUCT record{};
        return FileWrite(Path(name).c_str(), &record, editor.headNode, editor.tailNode, lfLines,
                         result);
    }

    std::string dir_;
    size_t liveBefore_ = 0;
};

// --- reading and writing back ----------------------------------------------

struct ReadCase {
    const char *name;
    std::string bytes;
    Lines lines;
    SHORT lfLines;
    bool gainsLineEnd;  // written back, the last line gets the line end it lacked
};

std::vector<ReadCase> ReadCases() {
    std::string fourCrLf = Repeat(254, 'a') + "\r\n" + Repeat(254, 'b') + "\r\n" +
                           Repeat(254, 'c') + "\r\n" + Repeat(254, 'd') + "\r\n";
    std::string fourLf = Repeat(255, 'a') + "\n" + Repeat(255, 'b') + "\n" + Repeat(255, 'c') +
                         "\n" + Repeat(255, 'd') + "\n";
    std::string manyLfEnds;
    for (int i = 0; i < 400; i++) manyLfEnds += "ab\n";
    std::string aLines;
    for (int i = 0; i < 511; i++) aLines += "a\n";  // 1022 bytes
    std::string crLfMany = NumberedLines(300, 10, "\r\n");
    std::string lfMany = NumberedLines(300, 37, "\n");
    return {
        {"three CR LF lines", "ab\r\n\r\nc\r\n", {"ab", "", "c"}, 0, false},
        {"empty file", "", {}, 0, false},
        {"one empty line", "\r\n", {""}, 0, false},
        {"LF inside a CR LF line", "a\nb\r\n", {"a\nb"}, 0, false},
        {"CR inside a CR LF line", "a\rb\r\n", {"a\rb"}, 0, false},
        {"LF lines", "a\n\nb\n", {"a", "", "b"}, 1, false},
        {"LF lines, no final end", "a\nb", {"a", "b"}, 1, true},
        {"CR LF lines, no final end", "ab\r\ncd", {"ab", "cd"}, 0, true},
        {"CR LF then a lone LF", "x\ny\r\nz\n", {"x\ny", "z\n"}, 0, true},
        {"no line end at all", "abc", {"abc"}, 0, true},
        {"a lone CR at the end", "a\r", {"a\r"}, 0, true},
        {"1024 bytes of CR LF lines",
         fourCrLf,
         {Repeat(254, 'a'), Repeat(254, 'b'), Repeat(254, 'c'), Repeat(254, 'd')},
         0,
         false},
        {"1024 bytes of LF lines",
         fourLf,
         {Repeat(255, 'a'), Repeat(255, 'b'), Repeat(255, 'c'), Repeat(255, 'd')},
         1,
         false},
        {"CR as byte 1024, its LF in the next chunk",
         Repeat(1020, 'a') + "\r\nb\r\nc\r\n",
         {Repeat(1020, 'a'), "b", "c"},
         0,
         false},
        {"a line of 1022 characters fills a chunk",
         Repeat(1022, 'a') + "\r\nz\r\n",
         {Repeat(1022, 'a'), "z"},
         0,
         false},
        {"a CR LF pair across chunks of one long line",
         Repeat(1023, 'q') + "\r\nb\r\n",
         {Repeat(1023, 'q'), "b"},
         0,
         false},
        {"the only CR LF pair across chunks",
         Repeat(1023, 'q') + "\r\nb\n",
         {Repeat(1023, 'q'), "b\n"},
         0,
         true},
        {"a 2,000-character CR LF line",
         "s\r\n" + Repeat(2000, 'x') + "\r\ny\r\n",
         {"s", Repeat(2000, 'x'), "y"},
         0,
         false},
        {"a 2,000-character LF line",
         Repeat(2000, 'x') + "\nyz\n",
         {Repeat(2000, 'x'), "yz"},
         1,
         false},
        {"a 2,000-character line without an end", Repeat(2000, 'x'), {Repeat(2000, 'x')}, 0, true},
        {"the first CR LF after a chunk of LF lines",
         manyLfEnds + "cd\r\ne\r\n",
         {manyLfEnds + "cd", "e"},
         0,
         false},
        {"the first CR LF pair straddling two chunks",
         aLines + "b\r\nc\n",
         {aLines + "b", "c\n"},
         0,
         true},
        {"300 CR LF lines", crLfMany, Split(crLfMany, "\r\n"), 0, false},
        {"300 LF lines", lfMany, Split(lfMany, "\n"), 1, false},
    };
}

TEST_F(TextFileTest, FilesReadAsTheLineEndRuleSaysAndWriteBackTheSameBytes) {
    for (const ReadCase &c : ReadCases()) {
        SCOPED_TRACE(c.name);
        WriteFile("in.txt", c.bytes);

        TextFileInfo examined{};
        OFSTRUCT record{};
        EXPECT_TRUE(FileExamine(Path("in.txt").c_str(), &record, kMaxDocumentLines, &examined));
        EXPECT_EQ(examined.lines, SHORT(c.lines.size()));
        EXPECT_EQ(examined.lfLines, c.lfLines);

        TextFileInfo info{};
        EXPECT_EQ(Read("in.txt", &info), SHORT(c.lines.size()));
        EXPECT_EQ(info.result, TEXTFILE_OK);
        EXPECT_EQ(info.linked, 1);
        EXPECT_EQ(info.lfLines, c.lfLines);
        EXPECT_LINES(Document(), c.lines);
        EXPECT_EQ(editor.currentLine, Fields(editor.headNode).next);

        TextFileResult result = TEXTFILE_NO_MEMORY;
        EXPECT_EQ(Write("out.txt", info.lfLines, &result), 1);
        EXPECT_EQ(result, TEXTFILE_OK);
        std::string back = c.bytes + (c.gainsLineEnd ? (c.lfLines ? "\n" : "\r\n") : "");
        EXPECT_BYTES(ReadFile("out.txt"), back);
        ClearDocument();
    }
}

// The rule stated on the whole file at once, against the reader's chunks:
// random files of a, CR and LF, with runs long enough to make lines that
// span chunks and line ends that straddle them.
TEST_F(TextFileTest, ChunkedReadingAgreesWithTheRuleOnRandomFiles) {
    unsigned seed = 12345;
    auto next = [&seed](unsigned below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int round = 0; round < 300; round++) {
        std::string bytes;
        size_t size = next(5000);
        while (bytes.size() < size) {
            unsigned pick = next(10);
            if (pick < 5)
                bytes += Repeat(next(pick == 0 ? 1500 : 40), 'a');
            else if (pick < 7)
                bytes += "\r\n";
            else if (pick < 9 || round % 3 == 0)  // a third of the files have no lone CR
                bytes += "\n";
            else
                bytes += "\r";
        }
        if (round % 4 == 1) {  // files of LF lines: no pair anywhere
            std::string lf;
            for (char c : bytes)
                if (c != '\r') lf += c;
            bytes = lf;
        }
        bool pairs = bytes.find("\r\n") != std::string::npos;
        bool lfs = bytes.find('\n') != std::string::npos;
        Lines expected = pairs           ? Split(bytes, "\r\n")
                         : lfs           ? Split(bytes, "\n")
                         : bytes.empty() ? Lines{}
                                         : Lines{bytes};
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(bytes.size()) +
                     " bytes");
        WriteFile("in.txt", bytes);

        TextFileInfo info{};
        EXPECT_EQ(Read("in.txt", &info), SHORT(expected.size()));
        EXPECT_EQ(info.lfLines, !pairs && lfs ? 1 : 0);
        EXPECT_LINES(Document(), expected);
        TextFileInfo examined{};
        OFSTRUCT record{};
        EXPECT_TRUE(FileExamine(Path("in.txt").c_str(), &record, kMaxDocumentLines, &examined));
        EXPECT_EQ(examined.lines, SHORT(expected.size()));
        if (round % 5 == 0) {  // each write ends in a sync: a sample is enough
            EXPECT_EQ(Write("out.txt", info.lfLines, nullptr), 1);
            std::string end = info.lfLines ? "\n" : "\r\n";
            bool ended = bytes.size() >= end.size() &&
                         bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
            EXPECT_BYTES(ReadFile("out.txt"), ended || bytes.empty() ? bytes : bytes + end);
        }
        ClearDocument();
        if (HasFailure()) break;
    }
}

TEST_F(TextFileTest, ReadingReplacesWhatLayBetweenTheNodesWithoutFreeingIt) {
    SetDocument({"top", "old 1", "old 2", "bottom"});
    HANDLE top = Fields(editor.headNode).next;
    HANDLE old1 = Fields(top).next;
    HANDLE old2 = Fields(old1).next;
    HANDLE bottom = Fields(old2).next;
    WriteFile("in.txt", "new 1\r\nnew 2\r\nnew 3\r\n");

    OFSTRUCT record{};
    TextFileInfo info{};
    EXPECT_EQ(FileRead(Path("in.txt").c_str(), &record, top, bottom, 100, &info), 3);
    EXPECT_LINES(Document(), (Lines{"top", "new 1", "new 2", "new 3", "bottom"}));
    EXPECT_EQ(editor.currentLine, Fields(top).next);
    EXPECT_STREQ(record.szPathName, Path("in.txt").c_str());

    // The old lines are the caller's, as they were.
    EXPECT_EQ(Fields(old1).next, old2);
    EXPECT_EQ(Fields(old2).prev, old1);
    EXPECT_EQ(std::string(static_cast<char *>(GlobalLock(Fields(old2).text))), "old 2");
    GlobalUnlock(Fields(old2).text);
    for (HANDLE node : {old1, old2}) {
        GlobalFree(Fields(node).text);
        GlobalFree(node);
    }

    // Adjacent nodes: the lines go in between (a block inserted after a line).
    HANDLE last = Fields(editor.tailNode).prev;
    EXPECT_EQ(FileRead(Path("in.txt").c_str(), &record, last, editor.tailNode, 100, &info), 3);
    EXPECT_LINES(Document(),
                 (Lines{"top", "new 1", "new 2", "new 3", "bottom", "new 1", "new 2", "new 3"}));
}

// --- writing ------------------------------------------------------------

TEST_F(TextFileTest, WritingGivesExactlyTheLinesWithTheirLineEnds) {
    struct Case {
        const char *name;
        Lines lines;
        SHORT lfLines;
        std::string bytes;
    } cases[] = {
        {"no line", {}, 0, ""},
        {"one empty line", {""}, 0, "\r\n"},
        {"CR LF lines", {"ab", "", "c"}, 0, "ab\r\n\r\nc\r\n"},
        {"LF lines", {"a", "", "b"}, 1, "a\n\nb\n"},
        {"a line far longer than the buffer",
         {"<", Repeat(70000 / 2, 'w'), ">"},
         0,
         "<\r\n" + Repeat(35000, 'w') + "\r\n>\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("out.txt", Repeat(5000, '#'));  // longer than any case: cut to the new length
        SetDocument(c.lines);
        TextFileResult result = TEXTFILE_NO_MEMORY;
        EXPECT_EQ(Write("out.txt", c.lfLines, &result), 1);
        EXPECT_EQ(result, TEXTFILE_OK);
        EXPECT_BYTES(ReadFile("out.txt"), c.bytes);
        EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
    }
}

TEST_F(TextFileTest, ExpandedLinesAreWrittenUpToTheirEnd) {
    SetDocument({"one", "two", "three"});
    HANDLE second = Fields(Fields(editor.headNode).next).next;
    char *text = ExpandLine(second);
    ASSERT_NE(text, nullptr);
    std::strcpy(text, "2");  // the 256-byte block holds more behind the NUL
    EXPECT_EQ(Write("out.txt", 0, nullptr), 1);
    EXPECT_BYTES(ReadFile("out.txt"), "one\r\n2\r\nthree\r\n");
    EXPECT_TRUE(CompactLine(second));
}

TEST_F(TextFileTest, SmallerBuffersWhenMemoryIsShortWriteTheSameBytes) {
    // The buffer is written each time it fills: lines and line ends run on
    // from one write into the next (the first CR is the last byte of the
    // first 1024-byte write, the second the last of the third 512-byte one),
    // and lines are longer than a buffer.
    std::string bytes = Repeat(1023, 'r') + "\r\n" + Repeat(510, 's') + "\r\n" +
                        NumberedLines(86, 10, "\r\n") + Repeat(1022, 'p') + "\r\n" +
                        Repeat(3000, 'q') + "\r\n" + NumberedLines(200, 47, "\r\n");
    SetDocument(Split(bytes, "\r\n"));
    for (size_t room : {size_t(1100), size_t(600)}) {  // the 1024-byte buffer, the 512-byte one
        SCOPED_TRACE(room);
        MemoryTestCapBytes(MemoryTestLiveBytes() + room);
        TextFileResult result = TEXTFILE_NO_MEMORY;
        EXPECT_EQ(Write("out.txt", 0, &result), 1);
        EXPECT_EQ(result, TEXTFILE_OK);
        EXPECT_BYTES(ReadFile("out.txt"), bytes);
        AllowAllocations();
    }
}

// --- refused files --------------------------------------------------------

TEST_F(TextFileTest, RefusedFilesLeaveTheDocumentAsItWas) {
    struct Case {
        const char *name;
        std::string bytes;
        SHORT maxLines;
        TextFileResult result;
    } cases[] = {
        {"a NUL in the first line", std::string("ab\0c\r\n", 6), 100, TEXTFILE_HAS_NUL},
        {"a NUL after several chunks of lines",
         NumberedLines(100, 30, "\r\n") + std::string("x\0\r\n", 4), 1000, TEXTFILE_HAS_NUL},
        {"a NUL in a long line", Repeat(3000, 'x') + std::string(1, '\0'), 100, TEXTFILE_HAS_NUL},
        {"more lines than there is room for", "a\r\nb\r\nc\r\n", 2, TEXTFILE_TOO_MANY_LINES},
        {"a last line without an end beyond the room", "a\nb\nc", 2, TEXTFILE_TOO_MANY_LINES},
        {"no room at all", "a\r\n", 0, TEXTFILE_TOO_MANY_LINES},
        {"a line longer than a line can be", "a\r\n" + Repeat(32768, 'x') + "\r\n", 100,
         TEXTFILE_LINE_TOO_LONG},
        {"an LF line too long", Repeat(40000, 'x') + "\n", 100, TEXTFILE_LINE_TOO_LONG},
        {"LF lines joined into one too long by a late CR LF",
         NumberedLines(1000, 40, "\n") + "end\r\n", 2000, TEXTFILE_LINE_TOO_LONG},
    };
    SetDocument({"kept 1", "kept 2"});
    HANDLE current = Fields(editor.tailNode).prev;
    editor.currentLine = current;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("in.txt", c.bytes);
        size_t liveBefore = MemoryTestLiveBlocks();
        TextFileInfo examined{};
        OFSTRUCT record{};
        EXPECT_FALSE(FileExamine(Path("in.txt").c_str(), &record, c.maxLines, &examined));
        EXPECT_EQ(examined.result, c.result);

        TextFileInfo info{};
        EXPECT_EQ(Read("in.txt", &info, c.maxLines), 0);
        EXPECT_EQ(info.result, c.result);
        EXPECT_EQ(info.linked, 0);
        EXPECT_LINES(Document(), (Lines{"kept 1", "kept 2"}));
        EXPECT_EQ(editor.currentLine, current);
        EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore);
    }
}

TEST_F(TextFileTest, TheLimitsThemselvesAreAccepted) {
    WriteFile("in.txt", "a\r\n" + Repeat(kMaxFileLineChars, 'x') + "\r\nb");
    TextFileInfo info{};
    EXPECT_EQ(Read("in.txt", &info, 3), 3);
    EXPECT_EQ(info.result, TEXTFILE_OK);
    EXPECT_LINES(Document(), (Lines{"a", Repeat(kMaxFileLineChars, 'x'), "b"}));

    ClearDocument();
    WriteFile("in.txt", "");
    EXPECT_EQ(Read("in.txt", &info, 0), 0);  // no room, but no line either
    EXPECT_EQ(info.result, TEXTFILE_OK);
    EXPECT_EQ(info.linked, 1);
    EXPECT_EQ(editor.currentLine, editor.tailNode);
}

TEST_F(TextFileTest, FilesThatCannotBeReadAreReported) {
    SetDocument({"kept"});
    HANDLE current = editor.currentLine;
    struct Case {
        const char *name;
        std::string path;
        TextFileResult result;
    } cases[] = {
        {"a missing file", Path("missing.txt"), TEXTFILE_CANNOT_OPEN},
        {"a directory", dir_, TEXTFILE_CANNOT_OPEN},
        // Reading a process's memory at address 0 fails with an I/O error.
        {"a file whose read fails", "/proc/self/mem", TEXTFILE_READ_ERROR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OFSTRUCT record{};
        TextFileInfo info{};
        EXPECT_FALSE(FileExamine(c.path.c_str(), &record, 100, &info));
        EXPECT_EQ(info.result, c.result);
        EXPECT_EQ(FileRead(c.path.c_str(), &record, editor.headNode, editor.tailNode, 100, &info),
                  0);
        EXPECT_EQ(info.result, c.result);
        EXPECT_EQ(info.linked, 0);
        EXPECT_LINES(Document(), Lines{"kept"});
        EXPECT_EQ(editor.currentLine, current);
    }
}

// --- failed writes ----------------------------------------------------------

TEST_F(TextFileTest, AFailedWriteOrReplaceLeavesTheOldFileWhole) {
    const std::string old = "the old\r\ncontent\r\n";
    SetDocument(Split(NumberedLines(2000, 60, "\r\n"), "\r\n"));  // about 124 KB: many writes
    struct Case {
        const char *name;
        void (*inject)();
    } cases[] = {
        {"a full disk at once", [] { FilesTestFailWritesAfter(0); }},
        {"a full disk after some bytes", [] { FilesTestFailWritesAfter(1000); }},
        {"a full disk one byte short", [] { FilesTestFailWritesAfter(2000 * 62 - 1); }},
        {"a failed rename", [] { FilesTestFailRename(true); }},
        {"a failed sync", [] { FilesTestFailSync(true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("doc.txt", old);
        c.inject();
        TextFileResult result = TEXTFILE_OK;
        EXPECT_EQ(Write("doc.txt", 0, &result), 0);
        EXPECT_EQ(result, TEXTFILE_WRITE_FAILED);
        FilesTestReset();
        EXPECT_BYTES(ReadFile("doc.txt"), old);
        EXPECT_EQ(Entries(), std::vector<std::string>{"doc.txt"});
    }
}

// Runs body as an unprivileged user when the tests run as root (root may
// write any file), in a child process; returns its result, or -1 when the
// identity could not be taken.
int RunUnprivileged(int (*body)(const std::string &), const std::string &argument) {
    if (geteuid() != 0) return body(argument);
    pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(255);
        _exit(body(argument));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

TEST_F(TextFileTest, AReadOnlyFileIsNotOpenedAndStaysWhole) {
    const std::string old = "read only\r\n";
    WriteFile("locked.txt", old);
    ASSERT_EQ(chmod(Path("locked.txt").c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);  // the unprivileged user may look, not write
    SetDocument({"new", "text"});
    int outcome = RunUnprivileged(
        [](const std::string &path) {
            OFSTRUCT record{};
            TextFileResult result = TEXTFILE_OK;
            SHORT written =
                FileWrite(path.c_str(), &record, editor.headNode, editor.tailNode, 0, &result);
            return written == 0 && result == TEXTFILE_CANNOT_OPEN && record.nErrCode != 0 ? 0 : 1;
        },
        Path("locked.txt"));
    ASSERT_NE(outcome, -1) << "could not take an unprivileged identity";
    EXPECT_EQ(outcome, 0) << "FileWrite did not report the read-only file";
    EXPECT_BYTES(ReadFile("locked.txt"), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"locked.txt"});
}

TEST_F(TextFileTest, AFileInAMissingDirectoryCannotBeOpenedForWriting) {
    SetDocument({"x"});
    OFSTRUCT record{};
    TextFileResult result = TEXTFILE_OK;
    EXPECT_EQ(FileWrite(Path("none/doc.txt").c_str(), &record, editor.headNode, editor.tailNode, 0,
                        &result),
              0);
    EXPECT_EQ(result, TEXTFILE_CANNOT_OPEN);
    EXPECT_NE(record.nErrCode, 0);
}

// --- memory running out -----------------------------------------------------

// What an "Out of Memory" box showed, and the document as it stood meanwhile.
struct BoxSeen {
    int boxes = 0;
    std::string caption, text;
    Lines document;
    HANDLE currentLine = 0;
};

// Answers every message box with Enter, noting what it showed.
void AnswerBoxes(BoxSeen *seen) {
    headless::OnIdle([seen] {
        HWND focus = GetFocus();
        HWND box = GetParent(focus) ? GetParent(focus) : focus;
        char buffer[256] = "";
        GetWindowText(box, buffer, sizeof buffer);
        seen->caption = buffer;
        buffer[0] = '\0';
        GetWindowText(GetDlgItem(box, -1), buffer, sizeof buffer);
        seen->text = buffer;
        seen->document = TextFileTest::DocumentForBox();
        seen->currentLine = editor.currentLine;
        seen->boxes++;
        headless::Press(VK_RETURN);
    });
}

TEST_F(TextFileTest, MemoryRunningOutWhileReadingKeepsTheLinesMadeSoFarLinked) {
    headless::Start();
    // Short lines, and a long one that grows across chunks before it ends.
    std::string bytes = "ab\r\n\r\n" + Repeat(3000, 'x') + "\r\nc\r\nd";
    const Lines all = {"ab", "", Repeat(3000, 'x'), "c", "d"};
    WriteFile("in.txt", bytes);
    bool finished = false;
    for (unsigned n = 1; n < 100 && !finished; n++) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " refused");
        SetDocument({"old"});
        HANDLE old = editor.currentLine;
        size_t liveBefore = MemoryTestLiveBlocks();
        BoxSeen seen;
        AnswerBoxes(&seen);
        MemoryTestFailAllocation(n);
        TextFileInfo info{};
        SHORT got = Read("in.txt", &info);
        headless::OnIdle(nullptr);
        AllowAllocations();
        if (info.result == TEXTFILE_OK) {  // n is past the read's last allocation
            EXPECT_EQ(seen.boxes, 0);
            EXPECT_LINES(Document(), all);
            finished = true;
        } else {
            EXPECT_EQ(info.result, TEXTFILE_NO_MEMORY);
            EXPECT_EQ(seen.boxes, 1);
            EXPECT_EQ(seen.caption, "Tamsa Edit - FileRead()");
            EXPECT_EQ(seen.text, "Out of Memory");
            EXPECT_EQ(seen.currentLine, old) << "the cursor moved before the box was answered";
            ASSERT_LE(size_t(got), all.size());
            Lines made(all.begin(), all.begin() + got);
            if (n == 1) {  // the reading buffer: nothing changed
                EXPECT_EQ(info.linked, 0);
                EXPECT_LINES(Document(), Lines{"old"});
                EXPECT_EQ(editor.currentLine, old);
                continue;
            }
            EXPECT_EQ(info.linked, 1);
            EXPECT_LINES(seen.document, made) << "the chain was not whole while the box showed";
            EXPECT_LINES(Document(), made);
            EXPECT_EQ(editor.currentLine, Fields(editor.headNode).next);
        }
        // The old line left the chain whole; it is the caller's to free.
        EXPECT_EQ(std::string(static_cast<char *>(GlobalLock(Fields(old).text))), "old");
        GlobalUnlock(Fields(old).text);
        GlobalFree(Fields(old).text);
        GlobalFree(old);
        ClearDocument();
        EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore - 2) << "blocks leaked";
    }
    EXPECT_TRUE(finished);
}

TEST_F(TextFileTest, NoWritingBufferIsReportedAndTouchesNoFile) {
    headless::Start();
    SetDocument({"new"});
    WriteFile("doc.txt", "old\r\n");
    for (const char *name : {"doc.txt", "missing.txt"}) {
        SCOPED_TRACE(name);
        BoxSeen seen;
        AnswerBoxes(&seen);
        MemoryTestCapBytes(MemoryTestLiveBytes() + 100);  // not even 512 bytes
        TextFileResult result = TEXTFILE_OK;
        EXPECT_EQ(Write(name, 0, &result), 0);
        headless::OnIdle(nullptr);
        AllowAllocations();
        EXPECT_EQ(result, TEXTFILE_NO_MEMORY);
        EXPECT_EQ(seen.boxes, 1);
        EXPECT_EQ(seen.caption, "Tamsa Edit - FileWrite()");
        EXPECT_EQ(seen.text, "Out of Memory");
        EXPECT_LINES(seen.document, Lines{"new"});
    }
    EXPECT_BYTES(ReadFile("doc.txt"), "old\r\n");
    EXPECT_BYTES(ReadFile("missing.txt"), "<missing>");
}

}  // namespace
