// SPDX-License-Identifier: MIT
// Saving through OF_WRITE and through OF_CREATE | OF_WRITE (the editor's
// way): what the file is afterwards (contents, mode, owner, links), what a
// failure leaves (the old file whole, no temporary files, the cause kept),
// and the permission checks as an unprivileged user.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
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

enum SaveResult { kSaved = 0, kOpenFailed = 1, kWriteFailed = 2, kCloseFailed = 3 };

// The two ways of opening a file to save it: the existing file's content
// copied first, or a fresh content that replaces it.
const WORD kSaveStyles[] = {OF_WRITE, OF_CREATE | OF_WRITE};

// Writes text the way a save does: open the file, write in chunks of at
// most 1023 bytes, cut the file at the end, close.
int Save(const std::string &name, const std::string &text, WORD style = OF_WRITE) {
    OFSTRUCT record{};
    int file = OpenFile(name.c_str(), &record, style);
    if (file < 0) return kOpenFailed;
    bool wrote = true;
    for (size_t at = 0; at < text.size() && wrote; at += 1023) {
        WORD n = static_cast<WORD>(std::min<size_t>(1023, text.size() - at));
        wrote = _lwrite(file, text.data() + at, n) == n;
    }
    wrote = wrote && _lwrite(file, "", 0) == 0;
    int closed = _lclose(file);
    if (!wrote) return kWriteFailed;
    return closed == 0 ? kSaved : kCloseFailed;
}

std::string Text(size_t bytes, char fill) {
    std::string text;
    while (text.size() < bytes) text += std::string(40, fill) + "\r\n";
    text.resize(bytes);
    return text;
}

class SafeWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        FilesTestReset();
        ASSERT_EQ(::chdir(tree.root().c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(FilesTestOpenHandles(), 0);
        FilesTestReset();
    }
    TempTree tree;
};

struct IdentityCase {
    const char *label;
    std::function<void(const TempTree &)> prepare;
    const char *saveName;     // the name the save opens
    const char *contentPath;  // where the new text must land
    bool asTestUser;
    mode_t mode;
    nlink_t links;
    bool keepsInode;
    const char *linkTarget;          // saveName must still be this link; nullptr: not a link
    std::vector<std::string> names;  // the whole tree's top level afterwards
};

TEST_F(SafeWriteTest, SavedFileKeepsItsIdentity) {
    const std::string old = "old text\r\n";
    const IdentityCase cases[] = {
        {"plain file, mode 0640",
         [&](const TempTree &t) { t.write("f.txt", old, 0640); },
         "f.txt",
         "f.txt",
         false,
         0640,
         1,
         false,
         nullptr,
         {"f.txt"}},
        {"hard link",
         [&](const TempTree &t) {
             t.write("f.txt", old, 0604);
             ASSERT_EQ(::link(t.path("f.txt").c_str(), t.path("g.txt").c_str()), 0);
         },
         "f.txt",
         "g.txt",
         false,
         0604,
         2,
         true,
         nullptr,
         {"f.txt", "g.txt"}},
        {"symbolic link",
         [&](const TempTree &t) {
             t.makeDirectory("sub");
             t.write("sub/target.txt", old, 0600);
             ASSERT_EQ(::symlink("sub/target.txt", t.path("ln").c_str()), 0);
         },
         "ln",
         "sub/target.txt",
         false,
         0600,
         1,
         false,
         "sub/target.txt",
         {"ln", "sub"}},
        {"chain of links",
         [&](const TempTree &t) {
             t.write("target.txt", old, 0644);
             ASSERT_EQ(::symlink("target.txt", t.path("ln1").c_str()), 0);
             ASSERT_EQ(::symlink(t.path("ln1").c_str(), t.path("ln2").c_str()), 0);
         },
         "ln2",
         "target.txt",
         false,
         0644,
         1,
         false,
         nullptr,
         {"ln1", "ln2", "target.txt"}},
        {"dangling link, created first",
         [&](const TempTree &t) {
             ASSERT_EQ(::symlink("made.txt", t.path("dl").c_str()), 0);
             OFSTRUCT record{};
             ASSERT_EQ(OpenFile(t.path("dl").c_str(), &record, OF_EXIST | OF_CREATE), 1);
             ASSERT_EQ(::chmod(t.path("made.txt").c_str(), 0664), 0);
         },
         "dl",
         "made.txt",
         false,
         0664,
         1,
         false,
         "made.txt",
         {"dl", "made.txt"}},
        {"writable file in a read-only directory",
         [&](const TempTree &t) {
             t.makeDirectory("ro");
             t.write("ro/f.txt", old, 0644);
             filetest::GiveToTestUser(t.path("ro/f.txt"));
             ASSERT_EQ(::chmod(t.path("ro").c_str(), 0555), 0);
         },
         "ro/f.txt",
         "ro/f.txt",
         true,
         0644,
         1,
         true,
         nullptr,
         {"ro"}},
    };
    const std::string text = Text(3000, 'n');
    for (WORD style : kSaveStyles)
        for (const IdentityCase &c : cases) {
            SCOPED_TRACE(std::string(c.label) + (style & OF_CREATE ? ", OF_CREATE" : ", OF_WRITE"));
            TempTree local;
            ASSERT_EQ(::chdir(local.root().c_str()), 0);
            c.prepare(local);
            ino_t inode = StatOf(c.contentPath).st_ino;
            auto save = [&] { return Save(c.saveName, text, style); };
            int result = c.asTestUser ? filetest::RunAsTestUser(save) : save();
            if (result == filetest::kCannotDrop) {
                ADD_FAILURE() << "cannot run as an unprivileged user";
                continue;
            }
            EXPECT_EQ(result, kSaved);
            EXPECT_EQ(ReadWhole(c.contentPath), text);
            struct stat after = StatOf(c.contentPath);
            EXPECT_EQ(after.st_mode & 07777, c.mode);
            EXPECT_EQ(after.st_nlink, c.links);
            if (c.keepsInode) {
                EXPECT_EQ(after.st_ino, inode);
            }
            if (c.linkTarget) {
                char target[256] = {};
                ASSERT_GT(::readlink(c.saveName, target, sizeof target - 1), 0);
                EXPECT_STREQ(target, c.linkTarget);
            }
            EXPECT_EQ(local.names(), c.names);
            std::string content = c.contentPath;
            if (size_t slash = content.rfind('/'); slash != std::string::npos) {
                EXPECT_EQ(local.names(content.substr(0, slash)),
                          std::vector<std::string>{content.substr(slash + 1)});
            }
            ASSERT_EQ(::chdir(tree.root().c_str()), 0);
        }
}

// The set-user-id, set-group-id and sticky bits go with the rest of the
// mode onto the replacement.
TEST_F(SafeWriteTest, TheSpecialModeBitsAreKept) {
    for (mode_t mode : {02750, 04755, 01777, 06711}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        tree.write("f.txt", "old", mode);
        if ((StatOf("f.txt").st_mode & 07777) != mode) {
            ADD_FAILURE() << "this file system or user cannot set the mode";
            continue;
        }
        for (WORD style : kSaveStyles) {
            ino_t inode = StatOf("f.txt").st_ino;
            EXPECT_EQ(Save("f.txt", "new", style), kSaved);
            EXPECT_NE(StatOf("f.txt").st_ino, inode) << "replaced, not written in place";
            EXPECT_EQ(StatOf("f.txt").st_mode & 07777, mode);
            EXPECT_EQ(ReadWhole("f.txt"), "new");
        }
    }
}

TEST_F(SafeWriteTest, OwnerAndGroupAreKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    tree.write("f.txt", "old", 0620);
    ASSERT_EQ(::chown("f.txt", 1234, 5678), 0);
    EXPECT_EQ(Save("f.txt", "new"), kSaved);
    struct stat after = StatOf("f.txt");
    EXPECT_EQ(after.st_uid, 1234u);
    EXPECT_EQ(after.st_gid, 5678u);
    EXPECT_EQ(after.st_mode & 07777, 0620u);
    EXPECT_EQ(ReadWhole("f.txt"), "new");
}

enum class Fault { FullDisk, Rename, Sync };

struct FailureCase {
    const char *label;
    bool hardLink;
    bool symbolicLink;
    Fault fault;
    long long writable;  // FullDisk: the bytes that still reach the disk (OF_WRITE)
    int expected;        // the step that reports the failure
    bool oldKept;        // otherwise a copy of the old content is left beside it
    WORD dosError;       // GetLastFileError afterwards: the number and the errno behind it
    int hostError;
};

TEST_F(SafeWriteTest, FailedSaveLeavesTheOldFileWhole) {
    // In place, 500 bytes are staged from the old file, 4,000 written,
    // 500 copied aside, then 4,000 written over the old file.
    const FailureCase cases[] = {
        {"full disk", false, false, Fault::FullDisk, 1500, kWriteFailed, true, win::kDosDiskFull,
         ENOSPC},
        {"rename fails", false, false, Fault::Rename, 0, kCloseFailed, true,
         win::kDosGeneralFailure, EIO},
        {"sync fails", false, false, Fault::Sync, 0, kCloseFailed, true, win::kDosGeneralFailure,
         EIO},
        {"full disk, hard link", true, false, Fault::FullDisk, 1500, kWriteFailed, true,
         win::kDosDiskFull, ENOSPC},
        {"full disk, symbolic link", false, true, Fault::FullDisk, 1500, kWriteFailed, true,
         win::kDosDiskFull, ENOSPC},
        // The copy of the old content cannot be flushed: nothing is written.
        {"sync fails, hard link", true, false, Fault::Sync, 0, kCloseFailed, true,
         win::kDosGeneralFailure, EIO},
        {"full disk while copying the old content aside, hard link", true, false, Fault::FullDisk,
         4700, kCloseFailed, true, win::kDosDiskFull, ENOSPC},
        // Cut off part way over the old file, and the way back too.
        {"full disk while writing in place, hard link", true, false, Fault::FullDisk, 5100,
         kCloseFailed, false, win::kDosDiskFull, ENOSPC},
    };
    const std::string old = Text(500, 'o');
    for (WORD style : kSaveStyles)
        for (const FailureCase &c : cases) {
            SCOPED_TRACE(std::string(c.label) + (style & OF_CREATE ? ", OF_CREATE" : ", OF_WRITE"));
            TempTree local;
            ASSERT_EQ(::chdir(local.root().c_str()), 0);
            local.write("f.txt", old, 0640);
            if (c.hardLink) {
                ASSERT_EQ(::link("f.txt", "g.txt"), 0);
            }
            if (c.symbolicLink) {
                ASSERT_EQ(::symlink("f.txt", "ln"), 0);
            }
            std::vector<std::string> names = local.names();
            ino_t inode = StatOf("f.txt").st_ino;

            FilesTestReset();
            // OF_CREATE stages nothing of the old content: that many bytes
            // fewer reach the disk before the same step.
            long long notStaged = (style & OF_CREATE) ? static_cast<long long>(old.size()) : 0;
            if (c.fault == Fault::FullDisk) FilesTestFailWritesAfter(c.writable - notStaged);
            if (c.fault == Fault::Rename) FilesTestFailRename(true);
            if (c.fault == Fault::Sync) FilesTestFailSync(true);
            EXPECT_EQ(Save(c.symbolicLink ? "ln" : "f.txt", Text(4000, 'n'), style), c.expected);
            FilesTestReset();
            EXPECT_EQ(GetLastFileError(), MAKELONG(c.dosError, c.hostError));

            EXPECT_EQ(StatOf("f.txt").st_ino, inode);
            EXPECT_EQ(StatOf("f.txt").st_mode & 07777, 0640u);
            if (c.oldKept) {
                EXPECT_EQ(ReadWhole("f.txt"), old);
                EXPECT_EQ(local.names(), names);  // no temporary file left
            } else {
                EXPECT_NE(ReadWhole("f.txt"), old);
                std::vector<std::string> after = local.names();
                ASSERT_EQ(after.size(), names.size() + 1);
                std::string copy;
                for (const std::string &name : after)
                    if (name.rfind("f.txt.tamsa-old-", 0) == 0) copy = name;
                EXPECT_EQ(ReadWhole(copy), old) << "the copy beside the file holds the old content";
                ::unlink(copy.c_str());
            }
            EXPECT_EQ(FilesTestOpenHandles(), 0);
            ASSERT_EQ(::chdir(tree.root().c_str()), 0);
        }
}

// A file that OF_CREATE made for the save is gone again when the save
// fails, at whichever step; one the save completed, or left unwritten, stays.
TEST_F(SafeWriteTest, FailedSaveOfANewFileLeavesNoFile) {
    const struct {
        const char *label;
        Fault fault;
        int expected;
    } cases[] = {
        {"full disk", Fault::FullDisk, kWriteFailed},
        {"rename fails", Fault::Rename, kCloseFailed},
        {"sync fails", Fault::Sync, kCloseFailed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TempTree local;
        ASSERT_EQ(::chdir(local.root().c_str()), 0);
        FilesTestReset();
        if (c.fault == Fault::FullDisk) FilesTestFailWritesAfter(1500);
        if (c.fault == Fault::Rename) FilesTestFailRename(true);
        if (c.fault == Fault::Sync) FilesTestFailSync(true);
        EXPECT_EQ(Save("new.txt", Text(4000, 'n'), OF_CREATE | OF_WRITE), c.expected);
        FilesTestReset();
        EXPECT_EQ(local.names(), std::vector<std::string>{});
        EXPECT_EQ(FilesTestOpenHandles(), 0);
        // Unhindered, the new file is made, written or not.
        EXPECT_EQ(Save("new.txt", Text(10, 'n'), OF_CREATE | OF_WRITE), kSaved);
        EXPECT_EQ(ReadWhole("new.txt"), Text(10, 'n'));
        EXPECT_EQ(Save("empty.txt", "", OF_CREATE | OF_WRITE), kSaved);
        EXPECT_EQ(StatOf("empty.txt").st_size, 0);
        ASSERT_EQ(::chdir(tree.root().c_str()), 0);
    }
}

// Once the rename has put the new content in place the save is done: a
// directory that cannot be flushed afterwards is warned about, and the
// close still reports success (a failure would have the editor keep a
// document "modified" whose text is already in the file).
TEST_F(SafeWriteTest, ADirectoryThatCannotBeFlushedAfterTheRenameIsOnlyAWarning) {
    for (WORD style : kSaveStyles) {
        tree.write("f.txt", "old", 0644);
        FilesTestFailDirectorySync(true);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Save("f.txt", "new", style), kSaved);
        std::string warning = testing::internal::GetCapturedStderr();
        FilesTestReset();
        EXPECT_EQ(ReadWhole("f.txt"), "new");
        EXPECT_NE(warning.find("warning: " + tree.path("f.txt")), std::string::npos) << warning;
        EXPECT_EQ(tree.names(), std::vector<std::string>{"f.txt"});
    }
}

// A file the file system will not let a rename replace (a mount point, a
// busy file, one on another file system) is written in place instead; a
// rename that fails otherwise fails the save.
TEST_F(SafeWriteTest, AFileThatCannotBeRenamedOverIsWrittenInPlace) {
    for (int error : {EBUSY, EXDEV, EPERM}) {
        for (WORD style : kSaveStyles) {
            SCOPED_TRACE(testing::Message() << std::strerror(error) << ", style " << style);
            tree.write("f.txt", "old text", 0640);
            ino_t inode = StatOf("f.txt").st_ino;
            FilesTestFailRenameWith(error);
            EXPECT_EQ(Save("f.txt", "new", style), kSaved);
            FilesTestReset();
            EXPECT_EQ(ReadWhole("f.txt"), "new");
            EXPECT_EQ(StatOf("f.txt").st_ino, inode);
            EXPECT_EQ(StatOf("f.txt").st_mode & 07777, 0640u);
            EXPECT_EQ(tree.names(), std::vector<std::string>{"f.txt"});
        }
    }
}

// Once the new content has taken the file's place, a close of the old
// file's descriptor that fails is only a warning: the file is saved (a
// new one stays). Where nothing was renamed, the failure stands.
TEST_F(SafeWriteTest, AFailedCloseAfterTheRenameIsOnlyAWarning) {
    struct Case {
        const char *name;
        bool exists, hardLink;
        int expected;
    } cases[] = {
        {"replaced", true, false, kSaved},
        {"made by the save", false, false, kSaved},
        {"written in place", true, true, kCloseFailed},
    };
    for (const Case &c : cases) {
        for (WORD style : kSaveStyles) {
            if (!c.exists && !(style & OF_CREATE)) continue;
            SCOPED_TRACE(std::string(c.name) + (style & OF_CREATE ? ", OF_CREATE" : ", OF_WRITE"));
            TempTree local;
            ASSERT_EQ(::chdir(local.root().c_str()), 0);
            if (c.exists) local.write("f.txt", "old");
            if (c.hardLink) {
                ASSERT_EQ(::link("f.txt", "g.txt"), 0);
            }
            FilesTestFailCloseWith(EIO);
            testing::internal::CaptureStderr();
            EXPECT_EQ(Save("f.txt", "new", style), c.expected);
            std::string warning = testing::internal::GetCapturedStderr();
            FilesTestReset();
            EXPECT_EQ(ReadWhole("f.txt"), "new");
            if (c.expected == kSaved) {
                EXPECT_NE(warning.find("warning: " + local.path("f.txt") + " was saved"),
                          std::string::npos)
                    << warning;
            } else {
                EXPECT_EQ(GetLastFileError(), MAKELONG(win::kDosGeneralFailure, EIO));
            }
            EXPECT_EQ(local.names().size(), c.hardLink ? 2u : 1u);
            ASSERT_EQ(::chdir(tree.root().c_str()), 0);
        }
    }
}

// A file whose path is as long as a path may be: the staging file and the
// copy of the old content beside it are made relative to its directory.
TEST_F(SafeWriteTest, AFileAtTheLongestPathIsSaved) {
    std::string directory = tree.root();
    const size_t kLongest = OFS_MAXPATHNAME - 1;
    const std::string name = "f.txt";
    for (char c = 'a'; directory.size() + 1 + name.size() < kLongest; c++) {
        size_t room = kLongest - (directory.size() + 1 + name.size()) - 1;
        directory += "/" + std::string(std::min<size_t>(room, 200), c);
        ASSERT_EQ(::mkdir(directory.c_str(), 0755), 0);
    }
    std::string path = directory + "/" + name;
    ASSERT_EQ(path.size(), kLongest);
    ASSERT_EQ(::chdir(directory.c_str()), 0);
    for (bool hardLink : {false, true}) {
        for (WORD style : kSaveStyles) {
            SCOPED_TRACE(std::string(hardLink ? "hard link" : "plain") +
                         (style & OF_CREATE ? ", OF_CREATE" : ", OF_WRITE"));
            ::unlink(name.c_str());
            ::unlink("g");
            tree.write(path.substr(tree.root().size() + 1), "old");
            if (hardLink) {
                ASSERT_EQ(::link(name.c_str(), "g"), 0);
            }
            EXPECT_EQ(Save(path, "new", style), kSaved);
            EXPECT_EQ(ReadWhole(name), "new");
            EXPECT_EQ(StatOf(name).st_nlink, hardLink ? 2u : 1u);
            EXPECT_EQ(tree.names(directory.substr(tree.root().size() + 1)),
                      hardLink ? (std::vector<std::string>{name, "g"})
                               : std::vector<std::string>{name});
        }
    }
    ::unlink(name.c_str());
    ::unlink("g");
    ASSERT_EQ(::chdir(tree.root().c_str()), 0);
}

// A save that was killed leaves its staging file, named after the file and
// the process; the next save of that file removes those of processes gone.
TEST_F(SafeWriteTest, ASaveRemovesTheStagingFilesKilledSavesLeft) {
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone), alive = std::to_string(::getpid());
    tree.write("f.txt", "old");
    tree.write("g.txt", "other");
    const std::vector<std::string> kept = {".f.txt.tamsa-save-" + alive + "-aaaaaa",
                                           ".g.txt.tamsa-save-" + dead + "-bbbbbb",
                                           ".f.txt.tamsa-save-x-cccccc"};
    for (const std::string &name : kept) tree.write(name, "partial");
    tree.write(".f.txt.tamsa-save-" + dead + "-dddddd", "partial");

    EXPECT_EQ(Save("f.txt", "new"), kSaved);
    std::vector<std::string> expected = kept;
    expected.push_back("f.txt");
    expected.push_back("g.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tree.names(), expected);
    EXPECT_EQ(ReadWhole("f.txt"), "new");
}

TEST_F(SafeWriteTest, OpeningForWritingWithoutWritingChangesNothing) {
    tree.write("f.txt", "old", 0644);
    ino_t inode = StatOf("f.txt").st_ino;
    for (WORD style : {OF_WRITE, OF_READWRITE}) {
        OFSTRUCT record{};
        int file = OpenFile("f.txt", &record, style);
        ASSERT_GT(file, 0);
        EXPECT_EQ(_llseek(file, 1, 0), 1);
        EXPECT_EQ(_lclose(file), 0);
    }
    EXPECT_EQ(StatOf("f.txt").st_ino, inode);
    EXPECT_EQ(ReadWhole("f.txt"), "old");
}

struct PermissionCase {
    const char *name;
    WORD style;
    int expected;  // the error number, or kOpened
};
constexpr int kOpened = 100;

TEST_F(SafeWriteTest, PermissionsAreCheckedForAnUnprivilegedUser) {
    tree.write("ro.txt", "read only", 0444);
    tree.write("secret.txt", "secret", 0000);
    tree.makeDirectory("closed", 0000);
    tree.makeDirectory("rodir", 0555);
    const PermissionCase cases[] = {
        {"ro.txt", OF_READ, kOpened},
        {"ro.txt", OF_WRITE, win::kDosAccessDenied},
        {"ro.txt", OF_READWRITE, win::kDosAccessDenied},
        {"ro.txt", OF_EXIST | OF_WRITE, win::kDosAccessDenied},
        {"ro.txt", OF_CREATE, win::kDosAccessDenied},
        {"ro.txt", OF_EXIST | OF_CREATE, win::kDosAccessDenied},
        {"secret.txt", OF_READ, win::kDosAccessDenied},
        {"secret.txt", OF_EXIST, win::kDosAccessDenied},
        {"closed/x.txt", OF_READ, win::kDosAccessDenied},
        {"rodir/new.txt", OF_CREATE, win::kDosAccessDenied},
        {"rodir/new.txt", OF_EXIST | OF_CREATE, win::kDosAccessDenied},
    };
    for (const PermissionCase &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " style " + std::to_string(c.style));
        int result = filetest::RunAsTestUser([&] {
            OFSTRUCT record{};
            int file = OpenFile(c.name, &record, c.style);
            if (file < 0) return static_cast<int>(record.nErrCode);
            if (!(c.style & OF_EXIST)) _lclose(file);
            return kOpened;
        });
        if (result == filetest::kCannotDrop) GTEST_SKIP() << "cannot run as an unprivileged user";
        EXPECT_EQ(result, c.expected);
    }
    EXPECT_EQ(ReadWhole("ro.txt"), "read only");
    EXPECT_EQ(tree.names(), (std::vector<std::string>{"closed", "ro.txt", "rodir", "secret.txt"}));
    EXPECT_TRUE(tree.names("rodir").empty());
}

// A real small file system that fills up.
class FullFileSystemTest : public SafeWriteTest {
protected:
    void SetUp() override {
        SafeWriteTest::SetUp();
        tree.makeDirectory("mnt");
        if (::mount("tmpfs", tree.path("mnt").c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        mounted = true;
        ASSERT_EQ(::chdir(tree.path("mnt").c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(tree.root().c_str()), 0);
        if (mounted) {
            EXPECT_EQ(::umount2(tree.path("mnt").c_str(), MNT_DETACH), 0);
        }
        SafeWriteTest::TearDown();
    }
    bool mounted = false;
};

TEST_F(FullFileSystemTest, ReplacementThatDoesNotFitKeepsTheOldFile) {
    const std::string old = Text(8 * 1024, 'o');
    tree.write("mnt/f.txt", old, 0640);
    EXPECT_EQ(Save("f.txt", Text(100 * 1024, 'n')), kWriteFailed);
    EXPECT_EQ(ReadWhole("f.txt"), old);
    EXPECT_EQ(tree.names("mnt"), std::vector<std::string>{"f.txt"});
    // The failed attempt gave its room back: a save that fits goes through.
    const std::string fits = Text(30 * 1024, 'f');
    EXPECT_EQ(Save("f.txt", fits), kSaved);
    EXPECT_EQ(ReadWhole("f.txt"), fits);
}

TEST_F(FullFileSystemTest, InPlaceSaveThatDoesNotFitKeepsTheOldFile) {
    const std::string old = Text(4 * 1024, 'o');
    tree.write("mnt/f.txt", old, 0640);
    ASSERT_EQ(::link("f.txt", "g.txt"), 0);
    // The staged copy fits; the room for the original to grow does not.
    EXPECT_EQ(Save("f.txt", Text(40 * 1024, 'n')), kCloseFailed);
    EXPECT_EQ(ReadWhole("g.txt"), old);
    EXPECT_EQ(tree.names("mnt"), (std::vector<std::string>{"f.txt", "g.txt"}));
}

}  // namespace
