// SPDX-License-Identifier: MIT
// OpenFile's styles and errors, and the handle calls on what it opens.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/files/DosError.h"
#include "platform/files/FileTestSupport.h"
#include "win/constants.h"
#include "win/kernel.h"
#include "win/testing/files.h"

namespace {

using filetest::ReadWhole;
using filetest::StatOf;
using filetest::TempTree;

// Runs OpenFile and the handle calls _lread, _lwrite, _llseek and _lclose against real files in a
// temporary tree. Every test starts with the same small set of files and links and with the tree's
// root as working directory, so relative names mean the same to OpenFile and to the helpers that
// look at the disk directly. The tests go from opening styles and path building to reading, staged
// writing, deletion and running out of handles. Each test must close what it opens, because the
// teardown counts the handles still open.
class OpenFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        FilesTestReset();
        tree.write("plain.txt", "hello world");
        tree.makeDirectory("dir");
        tree.write("dir/inner.txt", "inner");
        // Both link targets are relative and are resolved from the link's own directory. The call
        // succeeds without looking at the target, which is how a link to a missing file can be
        // made.
        ASSERT_EQ(::symlink("plain.txt", tree.path("link").c_str()), 0);
        ASSERT_EQ(::symlink("missing.txt", tree.path("dangling").c_str()), 0);
        ASSERT_EQ(::chdir(tree.root().c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(FilesTestOpenHandles(), 0);
        FilesTestReset();
    }
    TempTree tree;
};

struct OpenCase {
    const char *name;
    WORD style;
    int result;  // 1: a handle (>0) for plain opens, exactly 1 for OF_EXIST; -1 failure
    // Checked on success too, so a successful open must leave 0 in the record.
    WORD error;
};

TEST_F(OpenFileTest, StylesAndErrors) {
    // A missing last component gives "file not found", while a missing directory, or a file used
    // as one, gives "path not found". The plain OF_CREATE rows are all ones that must fail, since
    // a successful one would break the checks after the loop that the tree is unchanged.
    const OpenCase cases[] = {
        {"plain.txt", OF_READ, 1, 0},
        {"link", OF_READ, 1, 0},
        {"dir/inner.txt", OF_READWRITE, 1, 0},
        {"missing.txt", OF_READ, -1, win::kDosFileNotFound},
        {"nodir/x.txt", OF_READ, -1, win::kDosPathNotFound},
        {"plain.txt/x", OF_READ, -1, win::kDosPathNotFound},
        {"dir", OF_READ, -1, win::kDosAccessDenied},
        {"dir/", OF_READ, -1, win::kDosAccessDenied},
        {"missing.txt", OF_WRITE, -1, win::kDosFileNotFound},
        {"dangling", OF_WRITE, -1, win::kDosFileNotFound},
        {"dir", OF_WRITE, -1, win::kDosAccessDenied},
        {"dir", OF_CREATE, -1, win::kDosAccessDenied},
        {"nodir/new.txt", OF_CREATE, -1, win::kDosPathNotFound},
        {"plain.txt", OF_EXIST, 1, 0},
        {"missing.txt", OF_EXIST, -1, win::kDosFileNotFound},
        {"dir", OF_EXIST, -1, win::kDosAccessDenied},
        {"plain.txt", OF_EXIST | OF_WRITE, 1, 0},
        {"missing.txt", OF_EXIST | OF_WRITE, -1, win::kDosFileNotFound},
        {"plain.txt", 0x0003, -1, win::kDosInvalidAccess},
        {"", OF_READ, -1, win::kDosFileNotFound},
    };
    for (const OpenCase &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " style " + std::to_string(c.style));
        // A fresh zeroed record for each row keeps an error or path from the previous row from
        // satisfying the checks.
        OFSTRUCT record{};
        int handle = OpenFile(c.name, &record, c.style);
        EXPECT_EQ(record.nErrCode, c.error);
        if (c.result < 0) {
            EXPECT_EQ(handle, -1);
            continue;
        }
        // OF_EXIST is tested as a bit because it may be combined with an access mode. Its result
        // of 1 only says yes and is not a handle, so it must not be passed to _lclose.
        if (c.style & OF_EXIST)
            EXPECT_EQ(handle, 1);
        else
            EXPECT_GT(handle, 0);
        EXPECT_EQ(record.fFixedDisk, 1);
        // This is not a limit on szPathName, which can hold longer paths, such as the
        // 502-character one in the parse test.
        EXPECT_EQ(record.cBytes, 255);
        // The full path names the file as given (a link stays a link).
        EXPECT_EQ(std::string(record.szPathName), tree.path(c.name));
        if (!(c.style & OF_EXIST)) {
            EXPECT_EQ(_lclose(handle), 0);
        }
    }
    // No test open changed anything.
    EXPECT_EQ(ReadWhole("plain.txt"), "hello world");
    EXPECT_EQ(ReadWhole("dir/inner.txt"), "inner");
    // An inode of 0 stands for "no such file" here. The failed OF_WRITE opens, by name and through
    // the dangling link, must not have created the target.
    EXPECT_EQ(StatOf("missing.txt").st_ino, 0u);
}

TEST_F(OpenFileTest, ExistWithWriteLeavesTheFileAlone) {
    struct stat before = StatOf("plain.txt");
    OFSTRUCT record{};
    ASSERT_EQ(OpenFile("plain.txt", &record, OF_EXIST | OF_WRITE), 1);
    struct stat after = StatOf("plain.txt");
    // The inode would change if the file were replaced, and the modification time if it were
    // rewritten in place, even with identical text.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(ReadWhole("plain.txt"), "hello world");
    EXPECT_EQ(tree.names(), (std::vector<std::string>{"dangling", "dir", "link", "plain.txt"}));
}

TEST_F(OpenFileTest, ExistWithCreateMakesAnEmptyFile) {
    OFSTRUCT record{};
    ASSERT_EQ(OpenFile("new.txt", &record, OF_EXIST | OF_CREATE), 1);
    EXPECT_EQ(ReadWhole("new.txt"), "");
    EXPECT_EQ(std::string(record.szPathName), tree.path("new.txt"));
    // On an existing file it empties it; through a dangling link it makes the target.
    ASSERT_EQ(OpenFile("plain.txt", &record, OF_EXIST | OF_CREATE), 1);
    EXPECT_EQ(ReadWhole("plain.txt"), "");
    ASSERT_EQ(OpenFile("dangling", &record, OF_EXIST | OF_CREATE), 1);
    EXPECT_TRUE(S_ISLNK(StatOf("dangling").st_mode));
    EXPECT_EQ(ReadWhole("missing.txt"), "");
}

TEST_F(OpenFileTest, ParseBuildsThePathWithoutTheDisk) {
    const std::string root = tree.root();
    // Dots are resolved on the text alone: "./x/../b.txt" loses "x" though no such directory
    // exists, ".." at the root stays at the root, and a trailing slash is dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"a.txt", root + "/a.txt"},
        {"./x/../b.txt", root + "/b.txt"},
        {"no/such/dir/f", root + "/no/such/dir/f"},
        {"/x/./y//../z", "/x/z"},
        {"/..", "/"},
        {"/", "/"},
        {"with space \xE9.txt", root + "/with space \xC3\xA9.txt"},  // the host's UTF-8
        {"dir/", root + "/dir"},
    };
    for (const auto &[name, full] : cases) {
        OFSTRUCT record{};
        EXPECT_EQ(OpenFile(name.c_str(), &record, OF_PARSE), 0) << name;
        EXPECT_EQ(std::string(record.szPathName), full) << name;
        EXPECT_EQ(record.nErrCode, 0) << name;
    }
    EXPECT_EQ(StatOf("a.txt").st_ino, 0u);

    OFSTRUCT record{};
    EXPECT_EQ(OpenFile("", &record, OF_PARSE), -1);
    // The name alone already has OFS_MAXPATHNAME characters, so with the root in front and the
    // terminator behind it cannot fit.
    std::string tooLong(OFS_MAXPATHNAME, 'x');
    EXPECT_EQ(OpenFile(tooLong.c_str(), &record, OF_PARSE), -1);
    EXPECT_EQ(record.nErrCode, win::kDosPathNotFound);
    // A long path that fits is kept whole, not cut to the old 128 bytes.
    std::string longName = "/" + std::string(300, 'd') + "/" + std::string(200, 'f');
    EXPECT_EQ(OpenFile(longName.c_str(), &record, OF_PARSE), 0);
    EXPECT_EQ(std::string(record.szPathName), longName);
}

TEST_F(OpenFileTest, ReadSeekAndHandleErrors) {
    OFSTRUCT record{};
    int file = OpenFile("plain.txt", &record, OF_READ);
    ASSERT_GT(file, 0);
    char buffer[32] = {};
    EXPECT_EQ(_lread(file, buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // The read left the position at 5, so two back is 3, and the next read gets the 8 bytes left
    // of 11 although it asks for 32.
    EXPECT_EQ(_llseek(file, -2, 1), 3);
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), 8);
    EXPECT_EQ(std::string(buffer, 8), "lo world");
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), 0);  // at the end
    EXPECT_EQ(_llseek(file, -5, 2), 6);
    EXPECT_EQ(_llseek(file, 0, 0), 0);
    EXPECT_EQ(_llseek(file, -1, 0), -1);
    EXPECT_EQ(_llseek(file, 0, 3), -1);
    EXPECT_EQ(_lwrite(file, "x", 1), 0xFFFF);  // not open for writing

    int second = OpenFile("plain.txt", &record, OF_READ);
    int writer = OpenFile("plain.txt", &record, OF_WRITE);
    EXPECT_GT(second, 0);
    EXPECT_TRUE(second != file && writer != file && writer != second);
    EXPECT_EQ(_lread(writer, buffer, 1), 0xFFFF);  // not open for reading
    EXPECT_EQ(FilesTestOpenHandles(), 3);
    EXPECT_EQ(_lclose(writer), 0);
    EXPECT_EQ(_lclose(second), 0);
    EXPECT_EQ(_lclose(file), 0);
    // Nothing is opened after the first close, so the number cannot have been given out again and
    // must be refused by every call.
    EXPECT_EQ(_lclose(file), -1);
    EXPECT_EQ(_lread(file, buffer, 1), 0xFFFF);
    EXPECT_EQ(_lwrite(file, "x", 1), 0xFFFF);
    EXPECT_EQ(_llseek(file, 0, 0), -1);
    EXPECT_EQ(_lclose(0), -1);
}

// The layer reads ahead of the caller; what the caller gets, and where
// seeks land, must be as if every read went to the file.
TEST_F(OpenFileTest, PiecewiseReadsAndSeeksSeeTheFileAsItIs) {
    std::string content;
    // The letters step by 7 and shift by one more every 991 bytes, so the pattern does not simply
    // repeat every 26 bytes: byte 991 is 'w', where the unshifted pattern would give 'v'. Data
    // taken from a wrong offset therefore tends to show up.
    for (int i = 0; i < 200000; ++i) content += static_cast<char>('a' + (i * 7 + i / 991) % 26);
    tree.write("big.txt", content);
    OFSTRUCT record{};
    int file = OpenFile("big.txt", &record, OF_READ);
    ASSERT_GT(file, 0);
    std::vector<char> buffer(70000);
    // The position the handle should have. The lambda advances it after each read, but seeks must
    // be mirrored by hand.
    long at = 0;
    auto readAndCheck = [&](WORD count) {
        WORD got = _lread(file, buffer.data(), count);
        size_t expected = std::min<size_t>(count, content.size() - static_cast<size_t>(at));
        ASSERT_EQ(got, expected) << "at " << at;
        EXPECT_EQ(std::string(buffer.data(), got), content.substr(static_cast<size_t>(at), got));
        at += got;
    };
    for (int i = 0; i < 70; ++i) readAndCheck(1000);  // across the first chunk's end
    EXPECT_EQ(_llseek(file, -1500, 1), at - 1500);
    at -= 1500;
    // A full read of this size returns 0xFFFF, the same value a failed read returns, so the
    // comparison of the contents is what tells them apart. It goes from 68500 to 134035.
    readAndCheck(65535);  // a large read after small ones
    readAndCheck(3);
    EXPECT_EQ(_llseek(file, 0, 1), at);
    EXPECT_EQ(_llseek(file, 199990, 0), 199990);
    at = 199990;
    readAndCheck(1024);  // the last ten bytes
    EXPECT_EQ(_lread(file, buffer.data(), 1024), 0);
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(OpenFileTest, WritesReachTheFileOnlyAtClose) {
    OFSTRUCT record{};
    int writer = OpenFile("plain.txt", &record, OF_WRITE);
    ASSERT_GT(writer, 0);
    EXPECT_EQ(_llseek(writer, 6, 0), 6);
    EXPECT_EQ(_lwrite(writer, "WORLD", 5), 5);  // overwrites in the middle
    EXPECT_EQ(_llseek(writer, 0, 0), 0);
    EXPECT_EQ(_lwrite(writer, "J", 1), 1);
    // Both writes replaced bytes without adding any, so the end is still at 11.
    EXPECT_EQ(_llseek(writer, 0, 2), 11);              // seeks in the staged content
    EXPECT_EQ(ReadWhole("plain.txt"), "hello world");  // others still see the old file
    EXPECT_EQ(_lclose(writer), 0);
    EXPECT_EQ(ReadWhole("plain.txt"), "Jello WORLD");

    // A write of no bytes cuts the file where the position stands.
    writer = OpenFile("plain.txt", &record, OF_WRITE);
    EXPECT_EQ(_llseek(writer, 5, 0), 5);
    EXPECT_EQ(_lwrite(writer, "", 0), 0);
    EXPECT_EQ(_lclose(writer), 0);
    EXPECT_EQ(ReadWhole("plain.txt"), "Jello");

    // Reading and writing one handle sees its own writes.
    int both = OpenFile("plain.txt", &record, OF_READWRITE);
    char buffer[16] = {};
    EXPECT_EQ(_lread(both, buffer, 2), 2);
    // The read and the write share one position: after reading "Je" the write lands at 2 and
    // replaces "ll".
    EXPECT_EQ(_lwrite(both, "LY", 2), 2);
    EXPECT_EQ(_llseek(both, 0, 0), 0);
    EXPECT_EQ(_lread(both, buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "JeLYo");
    EXPECT_EQ(_lclose(both), 0);
    EXPECT_EQ(ReadWhole("plain.txt"), "JeLYo");

    // A created file reads empty from the start and is written whole.
    int created = OpenFile("plain.txt", &record, OF_CREATE);
    EXPECT_EQ(_lread(created, buffer, sizeof buffer), 0);
    EXPECT_EQ(_lwrite(created, "new", 3), 3);
    EXPECT_EQ(ReadWhole("plain.txt"), "JeLYo");
    EXPECT_EQ(_lclose(created), 0);
    EXPECT_EQ(ReadWhole("plain.txt"), "new");
    // The same names as at the start show that no staging file outlives the closes.
    EXPECT_EQ(tree.names(), (std::vector<std::string>{"dangling", "dir", "link", "plain.txt"}));
}

TEST_F(OpenFileTest, DeleteRemovesTheFile) {
    OFSTRUCT record{};
    EXPECT_EQ(OpenFile("plain.txt", &record, OF_DELETE), 1);
    EXPECT_EQ(StatOf("plain.txt").st_ino, 0u);
    // The second delete finds nothing, which also shows that the first removed the name itself.
    EXPECT_EQ(OpenFile("plain.txt", &record, OF_DELETE), -1);
    EXPECT_EQ(record.nErrCode, win::kDosFileNotFound);
}

TEST_F(OpenFileTest, TooManyOpenFiles) {
    std::vector<int> handles;
    OFSTRUCT record{};
    for (;;) {
        int handle = OpenFile("plain.txt", &record, OF_READ);
        if (handle < 0) break;
        handles.push_back(handle);
        // Stops the loop should the layer never refuse an open.
        ASSERT_LT(handles.size(), 100000u);
    }
    // The record is reused, so this is the error of the last, refused open.
    EXPECT_EQ(record.nErrCode, win::kDosTooManyOpenFiles);
    EXPECT_GE(handles.size(), 20u);
    for (int handle : handles) EXPECT_EQ(_lclose(handle), 0);
}

TEST_F(OpenFileTest, DeviceThatIsFullFailsTheWrite) {
    OFSTRUCT record{};
    int file = OpenFile("/dev/full", &record, OF_WRITE);
    if (file < 0) GTEST_SKIP() << "no /dev/full here";
    // Every write to this device fails for lack of space. The error must come from the write
    // itself and again from the close, which still has to release the handle for the teardown's
    // count to be 0.
    EXPECT_EQ(_lwrite(file, "data", 4), 0xFFFF);
    EXPECT_EQ(_lclose(file), -1);
}

}  // namespace
