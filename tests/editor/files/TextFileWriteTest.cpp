// SPDX-License-Identifier: MIT
// The text file writer through real files: the lines written with their
// line ends, in either form, through the small buffers too; a full disk, a
// failed replace and a read-only file that leave the old file whole; no
// writing buffer at all.
//
// Sections: writing; failed writes; memory running out.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "editor/files/TextFileTestSupport.h"
#include "headless/Headless.h"

namespace {

using namespace textfiletest;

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
    HANDLE second = Fields(Fields(editor.document.headNode).next).next;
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
            TextFileInfo info{};
            SHORT written = FileWrite(path.c_str(), &record, editor.document.headNode,
                                      editor.document.tailNode, 0, &info);
            return written == 0 && info.result == TEXTFILE_CANNOT_OPEN && record.nErrCode != 0 ? 0
                                                                                               : 1;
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
    TextFileInfo info{};
    EXPECT_EQ(FileWrite(Path("none/doc.txt").c_str(), &record, editor.document.headNode,
                        editor.document.tailNode, 0, &info),
              0);
    EXPECT_EQ(info.result, TEXTFILE_CANNOT_OPEN);
    EXPECT_NE(record.nErrCode, 0);
}

// --- memory running out -----------------------------------------------------

// A save needs no memory: with none to give, the writer's own small buffer
// carries every line, each write of it whole.
TEST_F(TextFileTest, WithNoMemoryLeftTheLinesAreStillWrittenWhole) {
    headless::Start();
    std::vector<std::string> lines;
    std::string expected;
    for (int i = 0; i < 300; i++) {
        lines.push_back(std::string(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26)));
        expected += lines.back() + "\r\n";
    }
    SetDocument(lines);
    WriteFile("doc.txt", "old\r\n");
    for (const char *name : {"doc.txt", "missing.txt"}) {
        SCOPED_TRACE(name);
        BoxSeen seen;
        AnswerBoxes(&seen);
        MemoryTestCapBytes(MemoryTestLiveBytes() + 100);  // not even 512 bytes
        TextFileResult result = TEXTFILE_NO_MEMORY;
        EXPECT_EQ(Write(name, 0, &result), 1);
        headless::OnIdle(nullptr);
        AllowAllocations();
        EXPECT_EQ(result, TEXTFILE_OK);
        EXPECT_EQ(seen.boxes, 0);
        EXPECT_BYTES(ReadFile(name), expected);
    }
}

}  // namespace
