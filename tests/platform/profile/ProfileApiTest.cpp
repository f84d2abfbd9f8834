// SPDX-License-Identifier: MIT
// GetProfileString and WriteProfileString on a profile in a scratch
// configuration directory: defaults, truncation, key lists, writes that keep
// the rest of the file, and failed writes that keep the old file and leave
// no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "win/testing/files.h"
#include "win/win.h"

namespace {

namespace fs = std::filesystem;

// Runs the profile calls of win/win.h against a real win.ini below a new temporary directory.
// SetUp points XDG_CONFIG_HOME there, and TearDown puts the environment back and deletes the tree.
// WriteRaw and ReadRaw go round the API, so a test can set up exact bytes and compare exact bytes
// afterwards, while Get reads through the API. StrayFiles shows whether a write left something
// beside the profile. The failure tests narrow limits or permissions, then restore them before the
// next step relies on them.
class ProfileApiTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char *name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char *value = std::getenv(name);
            // An unset variable is kept as nullopt, not as an empty string, so that TearDown can
            // unset it again rather than define it as empty.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // made.
        char pattern[] = "/tmp/profile-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        // Only the path is formed here. The directory does not exist until WriteRaw or a profile
        // write makes it, so tests can start with no file at all.
        dir_ = root_ / "tamsa-edit";
        profile_ = dir_ / "win.ini";
    }
    void TearDown() override {
        for (auto &[name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // A test that stops while the directory is unwritable would otherwise block the removal.
        // The error_code overloads keep a missing directory from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored_);
        fs::remove_all(root_, ignored_);
    }

    void WriteRaw(const std::string &text) {
        fs::create_directories(dir_);
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next profile call. Binary mode keeps CR LF as given.
        std::ofstream(profile_, std::ios::binary) << text;
    }
    std::string ReadRaw() const {
        std::ifstream in(profile_, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Suits single values only: the returned count is compared with the length up to the first
    // NUL, which a key list would fail. The size must be from 1 to 256, since the buffer is not
    // initialised and holds 256 bytes.
    std::string Get(const char *section, const char *key, const char *fallback, int size = 80) {
        char buffer[256];
        int n = GetProfileString(section, key, fallback, buffer, size);
        EXPECT_EQ(n, int(std::string(buffer).size()));
        return buffer;
    }
    // The names in the profile's directory other than the profile itself.
    std::vector<std::string> StrayFiles() const {
        std::vector<std::string> names;
        std::error_code error;
        // With the error_code overload a missing directory gives an empty list instead of an
        // exception.
        for (const auto &entry : fs::directory_iterator(dir_, error))
            if (entry.path().filename() != "win.ini") names.push_back(entry.path().filename());
        return names;
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    fs::path root_, dir_, profile_;
    std::error_code ignored_;
};

TEST_F(ProfileApiTest, MissingFileSectionOrKeyGivesTheFallback) {
    EXPECT_EQ(Get("TamsaEdit", "defmode", "insert"), "insert");
    // A null fallback behaves as an empty string.
    EXPECT_EQ(Get("TamsaEdit", "defmode", nullptr), "");
    WriteRaw("[TamsaEdit]\ndefmode=overwrite\n");
    EXPECT_EQ(Get("tamsaedit", "DEFMODE", "insert"), "overwrite");
    EXPECT_EQ(Get("TamsaEdit", "defindent", "off"), "off");
    EXPECT_EQ(Get("windows", "device", ""), "");
}

TEST_F(ProfileApiTest, CopiesAtMostSizeMinusOneBytes) {
    WriteRaw("[S]\nk=abcdef\n");
    // Size 4 leaves three bytes for text and one for the NUL, so "abcdef" becomes "abc"; size 7 is
    // the smallest that holds it whole. The fallback is cut by the same rule below.
    EXPECT_EQ(Get("S", "k", "", 4), "abc");
    EXPECT_EQ(Get("S", "k", "", 7), "abcdef");
    EXPECT_EQ(Get("S", "k", "", 1), "");
    EXPECT_EQ(Get("S", "missing", "fallback", 5), "fall");
    char untouched = 'x';
    // Called directly, as Get needs a terminated buffer. With size 0 not even the NUL may be
    // stored.
    EXPECT_EQ(GetProfileString("S", "k", "", &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
}

TEST_F(ProfileApiTest, NullKeyListsTheSectionsKeys) {
    WriteRaw("[S]\none=1\ntwo=2\n[T]\nthree=3\n");
    char buffer[32];
    // The count takes in the NUL after each key but not the one that ends the list: "one" and
    // "two" with their NULs make 8, and the ninth byte is the final NUL. The key of [T] must not
    // appear.
    EXPECT_EQ(GetProfileString("S", nullptr, "", buffer, sizeof buffer), 8);
    EXPECT_EQ(std::string(buffer, 9), std::string("one\0two\0\0", 9));
    // Size 6 leaves four bytes before the two closing NULs, which is just "one" and its NUL, so
    // nothing of "two" is copied.
    EXPECT_EQ(GetProfileString("S", nullptr, "", buffer, 6), 4);  // cut, still two NULs
    EXPECT_EQ(std::string(buffer, 6), std::string("one\0\0\0", 6));
}

TEST_F(ProfileApiTest, WritesCreateReplaceAndRemoveKeepingTheRest) {
    EXPECT_TRUE(WriteProfileString("TamsaEdit", "defmode", "insert"));  // creates the directory
    EXPECT_EQ(ReadRaw(), "[TamsaEdit]\ndefmode=insert\n");

    WriteRaw(
        "; mine\r\n[windows]\r\ndevice=Office,OFFDRV,LPT1:\r\n\r\n[TamsaEdit]\r\nDefMode = "
        "insert\r\n");
    // The lookup ignores case, and the line keeps the spelling and blanks it had: "DefMode = "
    // stays and only the value changes.
    EXPECT_TRUE(WriteProfileString("tamsaedit", "defmode", "overwrite"));
    EXPECT_TRUE(WriteProfileString("TamsaEdit", "deftext", "16711680"));
    EXPECT_EQ(ReadRaw(),
              "; mine\r\n[windows]\r\ndevice=Office,OFFDRV,LPT1:\r\n\r\n[TamsaEdit]\r\nDefMode = "
              "overwrite\r\ndeftext=16711680\r\n");
    EXPECT_EQ(Get("TamsaEdit", "deftext", ""), "16711680");

    EXPECT_TRUE(WriteProfileString("TamsaEdit", "defmode", nullptr));
    EXPECT_EQ(Get("TamsaEdit", "defmode", "gone"), "gone");
    // A null key removes the whole section, along with the blank line that followed it.
    EXPECT_TRUE(WriteProfileString("windows", nullptr, nullptr));
    EXPECT_EQ(ReadRaw(), "; mine\r\n[TamsaEdit]\r\ndeftext=16711680\r\n");
    EXPECT_FALSE(WriteProfileString("TamsaEdit", "a=b", "v"));
    EXPECT_FALSE(WriteProfileString(nullptr, "k", "v"));
    EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(ProfileApiTest, FallsBackToHomeWhenNoConfigHomeIsSet) {
    // From here dir_ and profile_ no longer name the file in use, so ReadRaw and StrayFiles would
    // look in the wrong place; the test builds its own path.
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", root_.c_str(), 1);
    EXPECT_TRUE(WriteProfileString("S", "k", "v"));
    const fs::path expected = root_ / ".config" / "tamsa-edit" / "win.ini";
    EXPECT_TRUE(fs::exists(expected));
    char path[512];
    EXPECT_EQ(GetProfilePath(path, sizeof path), int(expected.string().size()));
    EXPECT_EQ(path, expected.string());
    EXPECT_EQ(GetProfilePath(path, 5), 4);  // cut to the buffer
    EXPECT_EQ(std::string(path), expected.string().substr(0, 4));
    EXPECT_EQ(Get("S", "k", ""), "v");
}

TEST_F(ProfileApiTest, ALinkedProfileIsReplacedWhereItPoints) {
    fs::create_directories(dir_);
    std::ofstream(root_ / "real.ini") << "[S]\nk=old\n";
    fs::create_symlink(root_ / "real.ini", profile_);
    EXPECT_TRUE(WriteProfileString("S", "k", "new"));
    // Renaming a new file over the link itself would leave a regular file here, so this shows that
    // the link survived the write.
    EXPECT_TRUE(fs::is_symlink(profile_));
    EXPECT_EQ(Get("S", "k", ""), "new");
}

TEST_F(ProfileApiTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string old = "[S]\nk=old\n";
    WriteRaw(old);

    // A full disk: the file-size limit stops the temporary file's write.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, which lets the process raise
    // the soft one again afterwards.
    small.rlim_cur = 8;
    // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked only after the limit is lifted, since a failure message sent to a file
    // could hit the same limit.
    BOOL written = WriteProfileString("S", "k", "a value far longer than eight bytes");
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadRaw(), old);
    EXPECT_TRUE(StrayFiles().empty());

    // An unwritable directory (root may write anywhere, so not for root).
    if (geteuid() != 0) {
        // Read and execute without write: the old profile can still be opened, but no new file can
        // be created beside it.
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(WriteProfileString("S", "k", "new"));
        fs::permissions(dir_, fs::perms::owner_all);
        EXPECT_EQ(ReadRaw(), old);
        EXPECT_TRUE(StrayFiles().empty());
    }

    // A read-only profile (for root as well: its owner may not write it).
    fs::permissions(profile_, fs::perms::owner_read | fs::perms::group_read);
    // The directory is writable again, so a rename could succeed. The refusal has to come from the
    // mode of the profile itself.
    EXPECT_FALSE(WriteProfileString("S", "k", "new"));
    EXPECT_EQ(ReadRaw(), old);
    EXPECT_TRUE(StrayFiles().empty());
    fs::permissions(profile_, fs::perms::owner_read | fs::perms::owner_write);

    // The profile's directory cannot be made: a file stands in its place.
    fs::remove_all(dir_);
    std::ofstream(dir_) << "not a directory";
    EXPECT_FALSE(WriteProfileString("S", "k", "new"));
    EXPECT_EQ(Get("S", "k", "default"), "default");
}

// Only a regular file of a bounded size is read, and without waiting on
// it: anything else gives the defaults, is said once on stderr, and is
// never written over.
TEST_F(ProfileApiTest, AProfileThatIsNotABoundedRegularFileIsRefused) {
    // Holds a value for the key, so "default" in the oversized case means that the file was
    // refused, not that the key was missing.
    const std::string readable = "[S]\nk=read\n";
    struct Case {
        const char *name;
        std::function<void()> make;
        const char *why;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(profile_.c_str(), 0644), 0); }, "it is a pipe"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", profile_); },
         "it is a device"},
        {"a directory", [&] { fs::create_directory(profile_); }, "it is a directory"},
        {"a file larger than a megabyte",
         [&] { WriteRaw(readable + std::string(1024 * 1024, ';')); }, "it is too large"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make();
        // symlink_status does not follow links, so the /dev/zero case compares the link itself,
        // not the device.
        auto before = fs::symlink_status(profile_).type();
        testing::internal::CaptureStderr();
        // Two reads and one write run inside a single capture, and the exact comparison below
        // allows one message for the three calls.
        EXPECT_EQ(Get("S", "k", "default"), "default");
        EXPECT_EQ(Get("S", "other", "default"), "default");
        EXPECT_FALSE(WriteProfileString("S", "k", "new"));
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "tamsa-edit: the profile " + profile_.string() + " is not read (" +
                            c.why + "); the defaults are used\n");
        EXPECT_EQ(fs::symlink_status(profile_).type(), before) << "it was written over";
        EXPECT_TRUE(StrayFiles().empty());
    }
    // A file just within the bound is read.
    fs::remove_all(dir_);
    // Padded to exactly 1048576 bytes: 11 of entries and 1048565 semicolons, which form a comment
    // line. The refused case has 11 bytes more.
    WriteRaw(readable + std::string(1024 * 1024 - readable.size(), ';'));
    EXPECT_EQ(Get("S", "k", "default"), "read");
}

// Several keys in one rewrite: all of them, or (a key that cannot be
// written, a disk that fills) none.
TEST_F(ProfileApiTest, WriteProfileKeysWritesAllOrNone) {
    const std::string old = "; mine\n[S]\na=1\n";
    WriteRaw(old);
    const LPCSTR keys[] = {"a", "b", "c"};
    // A null value removes its key. There is no "c" to remove, and the call still succeeds.
    const LPCSTR values[] = {"2", "3", nullptr};
    EXPECT_TRUE(WriteProfileKeys("S", keys, values, 3));
    EXPECT_EQ(ReadRaw(), "; mine\n[S]\na=2\nb=3\n");

    WriteRaw(old);
    // The bad key comes second, so a version that wrote keys one by one would already have changed
    // "a".
    const LPCSTR invalid[] = {"a", "b=", "c"};
    const LPCSTR some[] = {"2", "3", "4"};
    EXPECT_FALSE(WriteProfileKeys("S", invalid, some, 3));
    EXPECT_EQ(ReadRaw(), old);
    // A null key is refused here, whereas in WriteProfileString it removes the section.
    const LPCSTR missing[] = {"a", nullptr};
    EXPECT_FALSE(WriteProfileKeys("S", missing, some, 2));
    EXPECT_EQ(ReadRaw(), old);

    // Room for the first key's rewrite, not for all three.
    FilesTestFailWritesAfter(static_cast<long long>(old.size()));
    EXPECT_FALSE(WriteProfileKeys("S", keys, some, 3));
    FilesTestReset();
    EXPECT_EQ(ReadRaw(), old);
    EXPECT_TRUE(StrayFiles().empty());
}

}  // namespace
