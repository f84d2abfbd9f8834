// SPDX-License-Identifier: MIT
// The text file reader through real files: the line-end rule as a table of
// byte strings read, examined and written back, and against the rule stated
// on whole random files; reading between any two nodes; refused and
// unreadable files that leave the document as it was; memory running out
// with the lines made so far linked. The one pass that reads a file of a
// form not known yet against the examination and a reading in the form it
// finds.
//
// Sections: reading and writing back; reading in one pass; refused files;
// memory running out.
#include <string>
#include <vector>

#include "editor/files/TextFileTestSupport.h"
#include "headless/Headless.h"
#include "text/LineRun.h"

namespace {

using namespace textfiletest;

// --- reading and writing back ----------------------------------------------

struct ReadCase {
    const char *name;
    std::string bytes;
    Lines lines;
    SHORT lfLines;
    bool gainsLineEnd;  // written back, the last line gets the line end it lacked
};

// CR LF lines of up to 254 characters filling exactly `bytes` bytes (at
// least 2), to put what follows them at a chunk's edge; their texts are
// added to *lines.
std::string FillerLines(size_t bytes, Lines *lines) {
    std::string text;
    for (size_t i = 0; bytes > 0; i++) {
        size_t line = bytes > 257 ? 256 : bytes;  // the last holds the rest, its CR LF included
        lines->push_back(Repeat(line - 2, char('a' + i % 26)));
        text += lines->back() + "\r\n";
        bytes -= line;
    }
    return text;
}

// What follows `bytes` of filler lines, and the lines it reads as after them.
ReadCase AfterFiller(const char *name, size_t bytes, const std::string &tail, Lines tailLines,
                     bool gainsLineEnd = false) {
    Lines lines;
    std::string text = FillerLines(bytes, &lines);
    lines.insert(lines.end(), tailLines.begin(), tailLines.end());
    return {name, text + tail, lines, 0, gainsLineEnd};
}

// The reader takes the file kReadChunk bytes at a time, the examination
// kExamineChunk bytes; the cases named after chunks put line ends on and
// across the edges of the first one.
std::vector<ReadCase> ReadCases() {
    const size_t chunk = kReadChunk, examined = kExamineChunk;
    std::string chunkOfCrLf, chunkOfLf;
    Lines chunkOfCrLfLines, chunkOfLfLines;
    for (size_t i = 0; i < chunk / 256; i++) {
        chunkOfCrLfLines.push_back(Repeat(254, char('a' + i % 26)));
        chunkOfCrLf += chunkOfCrLfLines.back() + "\r\n";
        chunkOfLfLines.push_back(Repeat(255, char('a' + i % 26)));
        chunkOfLf += chunkOfLfLines.back() + "\n";
    }
    std::string manyLfEnds;  // across the chunk's edge after the line before
    for (int i = 0; i < 100; i++) manyLfEnds += "ab\n";
    std::string aLines;
    for (size_t i = 0; i < (examined - 2) / 2; i++) aLines += "a\n";  // a read less two bytes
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
        // An LF after the last CR would make a CR LF file of one line.
        {"LF lines, the last ending in CR", "a\nb\nc\r", {"a", "b", "c\r"}, 1, false},
        {"CR LF lines, no final end", "ab\r\ncd", {"ab", "cd"}, 0, true},
        {"CR LF then a lone LF", "x\ny\r\nz\n", {"x\ny", "z\n"}, 0, true},
        {"no line end at all", "abc", {"abc"}, 0, true},
        {"a lone CR at the end", "a\r", {"a\r"}, 0, true},
        {"a chunk of CR LF lines", chunkOfCrLf, chunkOfCrLfLines, 0, false},
        {"a chunk of LF lines", chunkOfLf, chunkOfLfLines, 1, false},
        AfterFiller("CR as the chunk's last byte, its LF in the next chunk", chunk - 11,
                    Repeat(10, 'a') + "\r\nb\r\nc\r\n", {Repeat(10, 'a'), "b", "c"}),
        AfterFiller("a line and its CR LF end the chunk", chunk - 12, Repeat(10, 'a') + "\r\nz\r\n",
                    {Repeat(10, 'a'), "z"}),
        AfterFiller("the longest line carried across the chunk's edge, its CR the last byte",
                    chunk - kMaxFileLineChars - 1, Repeat(kMaxFileLineChars, 'q') + "\r\nb\r\n",
                    {Repeat(kMaxFileLineChars, 'q'), "b"}),
        {"the only CR LF pair across the examination's reads",
         Repeat(examined - 1, 'q') + "\r\nb\n",
         {Repeat(examined - 1, 'q'), "b\n"},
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
        AfterFiller("lone LFs across the chunk's edge in a CR LF line", chunk - 150,
                    manyLfEnds + "cd\r\ne\r\n", {manyLfEnds + "cd", "e"}),
        {"the first CR LF pair straddling the examination's reads",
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
        EXPECT_TRUE(FileExamine(Path("in.txt").c_str(), &record, Room(kMaxDocumentLines), &examined));
        EXPECT_EQ(examined.lines, SHORT(c.lines.size()));
        EXPECT_EQ(examined.lfLines, c.lfLines);

        TextFileInfo info{};
        EXPECT_EQ(Read("in.txt", &info), SHORT(c.lines.size()));
        EXPECT_EQ(info.result, TEXTFILE_OK);
        EXPECT_EQ(info.linked, 1);
        EXPECT_EQ(info.lfLines, c.lfLines);
        EXPECT_LINES(Document(), c.lines);
        EXPECT_EQ(editor.document.currentLine, Fields(editor.document.headNode).next);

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
        // Every fourth file spans chunks, so lines and pairs cross their edges.
        size_t size = round % 4 == 2 ? next(3 * kReadChunk) : next(5000);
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
        EXPECT_TRUE(FileExamine(Path("in.txt").c_str(), &record, Room(kMaxDocumentLines), &examined));
        EXPECT_EQ(examined.lines, SHORT(expected.size()));
        if (round % 5 == 0) {  // each write ends in a sync: a sample is enough
            EXPECT_EQ(Write("out.txt", info.lfLines, nullptr), 1);
            std::string end = info.lfLines ? "\n" : "\r\n";
            bool ended = bytes.size() >= end.size() &&
                         bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
            if (info.lfLines && bytes.back() == '\r') ended = true;  // written as it came
            EXPECT_BYTES(ReadFile("out.txt"), ended || bytes.empty() ? bytes : bytes + end);
        }
        ClearDocument();
        if (HasFailure()) break;
    }
}

TEST_F(TextFileTest, ReadingReplacesWhatLayBetweenTheNodesWithoutFreeingIt) {
    SetDocument({"top", "old 1", "old 2", "bottom"});
    HANDLE top = Fields(editor.document.headNode).next;
    HANDLE old1 = Fields(top).next;
    HANDLE old2 = Fields(old1).next;
    HANDLE bottom = Fields(old2).next;
    WriteFile("in.txt", "new 1\r\nnew 2\r\nnew 3\r\n");

    OFSTRUCT record{};
    TextFileInfo info{};
    EXPECT_EQ(FileRead(Path("in.txt").c_str(), &record, top, bottom, 100, 0, &info), 3);
    EXPECT_LINES(Document(), (Lines{"top", "new 1", "new 2", "new 3", "bottom"}));
    EXPECT_EQ(editor.document.currentLine, Fields(top).next);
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
    HANDLE last = Fields(editor.document.tailNode).prev;
    EXPECT_EQ(
        FileRead(Path("in.txt").c_str(), &record, last, editor.document.tailNode, 100, 0, &info),
        3);
    EXPECT_LINES(Document(),
                 (Lines{"top", "new 1", "new 2", "new 3", "bottom", "new 1", "new 2", "new 3"}));
}

// --- reading in one pass ---------------------------------------------------

// FileReadWhole of `path`: TRUE with its lines linked between the
// sentinels, those it left to read after it (*rest of them) read then.
BOOL ReadWhole(const std::string &path, TextFileInfo *info, SHORT *rest = nullptr) {
    OFSTRUCT record{};
    LineRun run{};
    DWORD restAt = 0;
    if (!FileReadWhole(path.c_str(), &record, Room(kMaxDocumentLines), &run, &restAt, info))
        return FALSE;
    LinkLineRunBetween(&run, editor.document.headNode, editor.document.tailNode);
    if (rest) *rest = static_cast<SHORT>(info->lines - run.count);
    if (run.count < info->lines) {
        TextFileInfo read{};
        EXPECT_EQ(FileReadAt(path.c_str(), &record, restAt, NodeBefore(editor.document.tailNode),
                             editor.document.tailNode, kMaxDocumentLines, TextFormOf(info), &read),
                  info->lines - run.count);
        EXPECT_EQ(read.result, TEXTFILE_OK);
    }
    return TRUE;
}

// The one pass over `bytes` gives what the examination and FileRead in the
// form it finds give, or, when `whole` is false (the first line end or
// characters mislead it), gives up with nothing left.
void ExpectOnePassAgrees(TextFileTest *test, const std::string &path, bool whole) {
    TextFileInfo examined{};
    OFSTRUCT record{};
    ASSERT_TRUE(FileExamine(path.c_str(), &record, Room(kMaxDocumentLines), &examined));
    TextFileInfo info{};
    FileRead(path.c_str(), &record, editor.document.headNode, editor.document.tailNode,
             kMaxDocumentLines, TextFormOf(&examined), &info);
    ASSERT_EQ(info.result, TEXTFILE_OK);
    const Lines expected = test->DocumentForBox();
    TextFileTest::ClearDocumentForTests();
    const size_t liveBefore = MemoryTestLiveBlocks();

    TextFileInfo found{};
    EXPECT_EQ(ReadWhole(path, &found), whole ? TRUE : FALSE);
    if (!whole) {
        EXPECT_EQ(found.result, TEXTFILE_OK);
        EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore) << "the lines given up were not freed";
        EXPECT_LINES(test->DocumentForBox(), Lines{});
        return;
    }
    EXPECT_EQ(found.result, TEXTFILE_OK);
    EXPECT_EQ(found.lines, examined.lines);
    EXPECT_EQ(found.lfLines, examined.lfLines);
    EXPECT_EQ(found.kind, examined.kind);
    EXPECT_LINES(test->DocumentForBox(), expected);
    TextFileTest::ClearDocumentForTests();
}

// Whether the first line end of bytes of one character set is a lone LF
// and a CR LF pair comes after it: the one pass reads it as LF lines.
bool EndsMislead(const std::string &bytes) {
    size_t lf = bytes.find('\n');
    return lf != std::string::npos && (lf == 0 || bytes[lf - 1] != '\r') &&
           bytes.find("\r\n", lf) != std::string::npos;
}

TEST_F(TextFileTest, OnePassFindsWhatTheExaminationFindsAndReadsTheSameLines) {
    for (const ReadCase &c : ReadCases()) {
        SCOPED_TRACE(c.name);
        WriteFile("in.txt", c.bytes);
        ExpectOnePassAgrees(this, Path("in.txt"), !EndsMislead(c.bytes));
    }
    // UTF-8 text, its kind found as it comes: a line beyond ASCII is turned
    // into ANSI text while the text so far is UTF-8 of ANSI characters.
    Lines filler;
    const std::string toEdge = FillerLines(kReadChunk - 1, &filler);
    struct Utf8Case {
        const char *name;
        std::string bytes;
        bool whole;
    } utf8Cases[] = {
        {"UTF-8 of ANSI characters", "caf\xC3\xA9\r\nna\xC3\xAFve\r\nplain\r\n", true},
        {"UTF-8 of LF lines", "na\xC3\xAFve\nx\n", true},
        {"a lone LF in a line of UTF-8", "\xC3\xA9\r\na\n\xC3\xA9" "b\r\n", true},
        {"a character cut by the chunk's edge", toEdge + "\xC3\xA9x\r\ny\r\n", true},
        {"a character beyond the set first", "\xCE\xB1\r\ncaf\xC3\xA9\r\n", true},
        {"Windows-1252 first", "caf\xE9\r\ncaf\xC3\xA9\r\n", true},
        {"a character beyond the set after a line turned", "caf\xC3\xA9\r\n\xCE\xB1\r\n", false},
        {"Windows-1252 after a line turned", "caf\xC3\xA9\r\ncaf\xE9\r\n", false},
        {"a character cut short at the end after a line turned", "caf\xC3\xA9\r\nend\xC3", false},
        {"Windows-1252 chunks after a line turned", "\xC3\xA9\r\n" + toEdge + "\xE9\r\n", false},
    };
    for (const Utf8Case &c : utf8Cases) {
        SCOPED_TRACE(c.name);
        WriteFile("in.txt", c.bytes);
        ExpectOnePassAgrees(this, Path("in.txt"), c.whole);
    }
    // Random files of a, é, CR and LF spanning chunks.
    unsigned seed = 777;
    auto next = [&seed](unsigned below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int round = 0; round < 60; round++) {
        std::string bytes;
        size_t size = round % 3 == 0 ? next(3 * kReadChunk) : next(3000);
        while (bytes.size() < size) {
            unsigned pick = next(12);
            bytes += pick < 5    ? Repeat(next(pick == 0 ? 900 : 40), 'a')
                     : pick < 7  ? std::string("\r\n")
                     : pick < 9  ? std::string("\n")
                     : pick < 10 ? std::string("\r")
                     : round % 2 ? std::string("\xC3\xA9")
                                 : std::string("x");
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(bytes.size()) +
                     " bytes");
        WriteFile("in.txt", bytes);
        ExpectOnePassAgrees(this, Path("in.txt"), !EndsMislead(bytes));
        if (HasFailure()) break;
    }
}

// --- refused files --------------------------------------------------------

TEST_F(TextFileTest, RefusedFilesLeaveTheDocumentAsItWas) {
    Lines filler;
    struct Case {
        const char *name;
        std::string bytes;
        SHORT maxLines;
        TextFileResult result;
    } cases[] = {
        {"a NUL in the first line", std::string("ab\0c\r\n", 6), 100, TEXTFILE_HAS_NUL},
        {"a NUL after several chunks of lines",
         NumberedLines(3 * kReadChunk / 32, 30, "\r\n") + std::string("x\0\r\n", 4), 10000,
         TEXTFILE_HAS_NUL},
        {"a NUL in a line carried across the chunk's edge",
         FillerLines(kReadChunk - 100, &filler) + Repeat(200, 'x') + std::string(1, '\0'), 500,
         TEXTFILE_HAS_NUL},
        {"more lines than there is room for", "a\r\nb\r\nc\r\n", 2, TEXTFILE_TOO_MANY_LINES},
        {"a last line without an end beyond the room", "a\nb\nc", 2, TEXTFILE_TOO_MANY_LINES},
        {"no room at all", "a\r\n", 0, TEXTFILE_TOO_MANY_LINES},
        {"a line longer than a line can be", "a\r\n" + Repeat(32768, 'x') + "\r\n", 100,
         TEXTFILE_LINE_TOO_LONG},
        {"an LF line too long", Repeat(40000, 'x') + "\n", 100, TEXTFILE_LINE_TOO_LONG},
        {"a line one too long carried across the chunk's edge",
         FillerLines(size_t(kReadChunk) - kMaxFileLineChars - 2, &filler) +
             Repeat(kMaxFileLineChars + 1, 'x') + "\r\n",
         500, TEXTFILE_LINE_TOO_LONG},
        {"a line without an end longer than a chunk", Repeat(kReadChunk + 100, 'x'), 100,
         TEXTFILE_LINE_TOO_LONG},
        {"LF lines joined into one too long by a late CR LF",
         NumberedLines(1000, 40, "\n") + "end\r\n", 2000, TEXTFILE_LINE_TOO_LONG},
    };
    SetDocument({"kept 1", "kept 2"});
    HANDLE current = Fields(editor.document.tailNode).prev;
    editor.document.currentLine = current;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("in.txt", c.bytes);
        size_t liveBefore = MemoryTestLiveBlocks();
        TextFileInfo examined{};
        OFSTRUCT record{};
        EXPECT_FALSE(FileExamine(Path("in.txt").c_str(), &record, Room(c.maxLines), &examined));
        EXPECT_EQ(examined.result, c.result);

        TextFileInfo info{};
        EXPECT_EQ(Read("in.txt", &info, c.maxLines), 0);
        EXPECT_EQ(info.result, c.result);
        EXPECT_EQ(info.linked, 0);
        EXPECT_LINES(Document(), (Lines{"kept 1", "kept 2"}));
        EXPECT_EQ(editor.document.currentLine, current);
        EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore);

        LineRun run{};
        DWORD restAt = 0;
        EXPECT_FALSE(
            FileReadWhole(Path("in.txt").c_str(), &record, Room(c.maxLines), &run, &restAt, &info));
        EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore);
        EXPECT_EQ(run.count, 0);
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
    EXPECT_EQ(editor.document.currentLine, editor.document.tailNode);
}

TEST_F(TextFileTest, FilesThatCannotBeReadAreReported) {
    SetDocument({"kept"});
    HANDLE current = editor.document.currentLine;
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
        EXPECT_FALSE(FileExamine(c.path.c_str(), &record, Room(100), &info));
        EXPECT_EQ(info.result, c.result);
        EXPECT_EQ(FileRead(c.path.c_str(), &record, editor.document.headNode,
                           editor.document.tailNode, 100, 0, &info),
                  0);
        EXPECT_EQ(info.result, c.result);
        EXPECT_EQ(info.linked, 0);
        EXPECT_LINES(Document(), Lines{"kept"});
        EXPECT_EQ(editor.document.currentLine, current);
        LineRun run{};
        DWORD restAt = 0;
        EXPECT_FALSE(FileReadWhole(c.path.c_str(), &record, Room(100), &run, &restAt, &info));
        EXPECT_EQ(info.result, c.result);
    }
}

// --- memory running out -----------------------------------------------------

TEST_F(TextFileTest, MemoryRunningOutWhileReadingKeepsTheLinesMadeSoFarLinked) {
    headless::Start();
    // Two long lines, the second's CR LF pair across the first chunk's
    // edge, so it is carried over before it ends; short lines after them.
    const size_t second = kReadChunk - 30002 - 1;
    std::string bytes = Repeat(30000, 'w') + "\r\n" + Repeat(second, 'x') + "\r\nab\r\n\r\nc\r\nd";
    const Lines all = {Repeat(30000, 'w'), Repeat(second, 'x'), "ab", "", "c", "d"};
    WriteFile("in.txt", bytes);
    bool finished = false;
    for (unsigned n = 1; n < 100 && !finished; n++) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " refused");
        SetDocument({"old"});
        HANDLE old = editor.document.currentLine;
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
                EXPECT_EQ(editor.document.currentLine, old);
                continue;
            }
            EXPECT_EQ(info.linked, 1);
            EXPECT_LINES(seen.document, made) << "the chain was not whole while the box showed";
            EXPECT_LINES(Document(), made);
            EXPECT_EQ(editor.document.currentLine, Fields(editor.document.headNode).next);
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

// The one pass shows no box: memory refused at any of its allocations
// leaves the lines from there on to be read after it (once the document
// it replaces is gone), or, for its buffer, gives the pass up.
TEST_F(TextFileTest, MemoryRunningOutInOnePassLeavesTheRestToReadWithoutABox) {
    headless::Start();
    const size_t second = kReadChunk - 30002 - 1;  // its CR LF across the chunk's edge
    WriteFile("in.txt", Repeat(30000, 'w') + "\r\n" + Repeat(second, 'x') + "\r\nab\r\n\r\nc");
    const Lines all = {Repeat(30000, 'w'), Repeat(second, 'x'), "ab", "", "c"};
    bool finished = false;
    for (unsigned n = 1; n < 100 && !finished; n++) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " refused");
        size_t liveBefore = MemoryTestLiveBlocks();
        BoxSeen seen;
        AnswerBoxes(&seen);
        MemoryTestFailAllocation(n);
        TextFileInfo info{};
        SHORT rest = -1;
        BOOL read = ReadWhole(Path("in.txt"), &info, &rest);
        headless::OnIdle(nullptr);
        AllowAllocations();
        EXPECT_EQ(seen.boxes, 0);
        if (n == 1) {  // the reading buffer
            EXPECT_FALSE(read);
            EXPECT_EQ(info.result, TEXTFILE_NO_MEMORY);
            EXPECT_LINES(Document(), Lines{});
            EXPECT_EQ(MemoryTestLiveBlocks(), liveBefore) << "blocks leaked";
            continue;
        }
        EXPECT_TRUE(read);
        EXPECT_EQ(info.lines, SHORT(all.size()));
        EXPECT_LINES(Document(), all);
        finished = rest == 0;  // n is past the pass's last allocation
        ClearDocument();
    }
    EXPECT_TRUE(finished);
}

}  // namespace
