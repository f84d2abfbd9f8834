// SPDX-License-Identifier: MIT
// The directory-listing engine: patterns, path texts, listings of a tree,
// failures that must change nothing, and the decoding of a chosen entry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/DirectoryListing.h"
#include "platform/files/FileTestSupport.h"
#include "win/constants.h"

namespace {

using filetest::TempTree;
using Entries = std::vector<std::string>;

// Each row goes through win::MatchPattern on its own and needs no file on disk. In "a*b*c" the
// stars may take any run of bytes, so "aXbYbZc" fits with "X" and "YbZ", while "aXbYcZ" fails
// because the "Z" after the last "c" has nothing to match it.
TEST(MatchPatternTest, Wildcards) {
    struct Case {
        const char *pattern, *name;
        bool match;
    };
    // A trailing ".*" also fits a name without an extension, as "README.*" against "README" shows.
    // Case folding stops at ASCII: C3 89 and C3 A9 are the capital and small é in UTF-8, and they
    // must not match each other.
    const Case cases[] = {
        {"*.*", "notes.txt", true},
        {"*.*", "Makefile", true},  // no dot, still every name
        {"*.*", "a.tar.gz", true},
        {"*.TXT", "notes.txt", true},  // ASCII letters ignore case
        {"*.txt", "NOTES.TXT", true},
        {"*.TXT", "notes.txt.bak", false},
        {"*.TXT", "notes", false},
        {"README.*", "README", true},
        {"README.*", "readme.md", true},
        {"?.c", "a.c", true},
        {"?.c", "ab.c", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYcZ", false},
        {"*", "with space.txt", true},
        {"with ?pace.*", "with space.txt", true},
        {"caf\xC3\xA9.*", "caf\xC3\xA9.txt", true},  // other bytes match exactly
        {"caf\xC3\x89.*", "caf\xC3\xA9.txt", false},
        {"caf??.txt", "caf\xC3\xA9.txt", true},  // "?" is one byte
        {"*.*", ".hidden", false},               // dot-files are hidden
        {"*", ".profile", false},
        {".*", ".profile", true},
        {".p*", ".profile", true},
        {"notes.txt", "notes.txt", true},
        {"", "x", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(win::MatchPattern(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

// The tests use relative path texts, so they depend on this tree being the current directory and
// on HOME pointing at its "sub". TearDown puts HOME back; the current directory is given back
// later, when the tree member is destroyed.
class DirectoryListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected lists below order names without regard to ASCII case, as if in lower case:
        // "[" (0x5B) comes before "a" (0x61), so "[odd]" precedes "A.TXT", although "A" itself is
        // 0x41.
        tree.write("b.txt", "b");
        tree.write("A.TXT", "a");
        tree.write("notes.doc", "n");
        tree.write("with space.txt", "s");
        tree.write("caf\xC3\xA9.txt", "c");
        tree.write(".hidden.txt", "h");
        // A plain file whose name has the shape of a listed directory; decoding must tell the two
        // apart.
        tree.write("[odd]", "a file with brackets");
        // Mode 0444 makes this the one entry expected for DDL_READONLY with DDL_EXCLUSIVE.
        tree.write("locked.txt", "l", 0444);
        tree.makeDirectory("sub");
        tree.write("sub/main.c", "m");
        tree.write("sub/util.h", "u");
        tree.makeDirectory("z dir");
        tree.makeDirectory(".git");
        // symlink() stores the target text unchecked and it is resolved from the link's own
        // directory. So link.txt lists as a file, sublink as a directory, and dangling.txt, whose
        // target does not exist, is in none of the expected lists.
        ASSERT_EQ(::symlink("b.txt", tree.path("link.txt").c_str()), 0);
        ASSERT_EQ(::symlink("sub", tree.path("sublink").c_str()), 0);
        ASSERT_EQ(::symlink("nothing", tree.path("dangling.txt").c_str()), 0);
        ASSERT_EQ(::chdir(tree.root().c_str()), 0);
        // The value is copied before setenv, which may invalidate the pointer from getenv. hadHome
        // keeps an unset HOME apart from an empty one.
        const char *home = std::getenv("HOME");
        savedHome = home ? home : "";
        hadHome = home != nullptr;
        ::setenv("HOME", tree.path("sub").c_str(), 1);
    }
    void TearDown() override {
        if (hadHome)
            ::setenv("HOME", savedHome.c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    std::string cwd() const { return win::CurrentDirectoryText(); }

    // Constructed before SetUp and destroyed after TearDown, so the files exist for the whole of
    // both.
    TempTree tree;
    std::string savedHome;
    bool hadHome = false;
};

// The split depends on what is on disk: "sub" is an existing directory and gets the pattern "*.*",
// while "b.txt" is a file and becomes the pattern itself. An empty directory part means that the
// path text named none.
TEST_F(DirectoryListingTest, SplitsSpecs) {
    struct Case {
        std::string pathText, directory, pattern;
    };
    // SetUp pointed HOME here, so this is what "~" must expand to.
    const std::string home = tree.path("sub");
    const Case cases[] = {
        {"*.TXT", "", "*.TXT"},
        {"", "", "*.*"},
        {"sub/*.c", "sub", "*.c"},
        {"sub", "sub", "*.*"},  // a directory without a wildcard
        {"sub/", "sub", "*.*"},
        {"z dir", "z dir", "*.*"},
        {"..", "..", "*.*"},
        {".", ".", "*.*"},
        {"/", "/", "*.*"},
        {"/tmp", "/tmp", "*.*"},
        {"/*.c", "/", "*.c"},
        {"b.txt", "", "b.txt"},  // a file name is a pattern
        {"sub/main.c", "sub", "main.c"},
        {"~", home, "*.*"},
        {"~/*.h", home, "*.h"},
    };
    for (const Case &c : cases) {
        win::PathPattern split = win::SplitPathPattern(c.pathText);
        EXPECT_EQ(split.directory, c.directory) << c.pathText;
        EXPECT_EQ(split.pattern, c.pattern) << c.pathText;
    }
}

TEST_F(DirectoryListingTest, ListsFilesThenDirectoriesThenDrives) {
    // ListDirectory takes the path text by reference and leaves just the pattern in it; with no
    // directory part the text stays as it was.
    std::string pathText = "*.TXT";
    win::DirectoryListing listing;
    // The pattern filters files but not directories: "[sub]" is listed although it does not fit
    // "*.TXT". The two drive entries stand for the root and the home directory.
    ASSERT_TRUE(win::ListDirectory(pathText, DDL_DIRECTORY | DDL_DRIVES, listing));
    EXPECT_EQ(pathText, "*.TXT");
    EXPECT_EQ(listing.currentDirectory, tree.root());
    // Names are listed as ANSI text: café in UTF-8 shows as its Windows-1252.
    EXPECT_EQ(listing.entries,
              (Entries{"A.TXT", "b.txt", "caf\xE9.txt", "link.txt", "locked.txt", "with space.txt",
                       "[..]", "[sub]", "[sublink]", "[z dir]", "[-/-]", "[-~-]"}));

    // Files only, every name; then the hidden ones too.
    pathText = "*.*";
    // The same listing object is used again, so each call must replace the earlier entries, not
    // add to them.
    ASSERT_TRUE(win::ListDirectory(pathText, 0, listing));
    EXPECT_EQ(listing.entries, (Entries{"[odd]", "A.TXT", "b.txt", "caf\xE9.txt", "link.txt",
                                        "locked.txt", "notes.doc", "with space.txt"}));
    // DDL_EXCLUSIVE drops the ordinary files, and DDL_HIDDEN brings in "[.git]".
    ASSERT_TRUE(win::ListDirectory(pathText, DDL_HIDDEN | DDL_DIRECTORY | DDL_EXCLUSIVE, listing));
    EXPECT_EQ(listing.entries, (Entries{"[..]", "[.git]", "[sub]", "[sublink]", "[z dir]"}));
    ASSERT_TRUE(win::ListDirectory(pathText, DDL_READONLY | DDL_EXCLUSIVE, listing));
    EXPECT_EQ(listing.entries, Entries{"locked.txt"});
    // A pattern that itself starts with a dot finds hidden files without DDL_HIDDEN.
    pathText = ".*";
    ASSERT_TRUE(win::ListDirectory(pathText, 0, listing));
    EXPECT_EQ(listing.entries, Entries{".hidden.txt"});
    // No file fits this pattern, yet the call succeeds and still lists the drives.
    pathText = "*.none";
    ASSERT_TRUE(win::ListDirectory(pathText, DDL_DRIVES | DDL_EXCLUSIVE, listing));
    EXPECT_EQ(listing.entries, (Entries{"[-/-]", "[-~-]"}));
    EXPECT_EQ(cwd(), tree.root());
}

TEST_F(DirectoryListingTest, ChangesIntoTheNamedDirectory) {
    struct Case {
        std::string pathText, pattern, directory;
        Entries entries;
    };
    // The rows build on each other, since each successful call moves the process: from the root to
    // sub, z dir, sub, the root and sub again. That is why "../z dir/" works in the second row;
    // reordering the rows breaks them.
    const Case cases[] = {
        {"sub", "*.*", "sub", {"main.c", "util.h", "[..]"}},
        {"../z dir/", "*.*", "z dir", {"[..]"}},
        {"../sub/*.C", "*.C", "sub", {"main.c", "[..]"}},
        {"..", "*.*", "", {}},  // checked by directory only
        {"~/*.h", "*.h", "sub", {"util.h", "[..]"}},
    };
    for (const Case &c : cases) {
        std::string pathText = c.pathText;
        win::DirectoryListing listing;
        ASSERT_TRUE(win::ListDirectory(pathText, DDL_DIRECTORY, listing)) << c.pathText;
        EXPECT_EQ(pathText, c.pattern) << c.pathText;
        // An empty directory in a row stands for the root of the tree.
        std::string expected = c.directory.empty() ? tree.root() : tree.path(c.directory);
        EXPECT_EQ(cwd(), expected) << c.pathText;
        EXPECT_EQ(listing.currentDirectory, expected) << c.pathText;
        if (!c.entries.empty()) {
            EXPECT_EQ(listing.entries, c.entries) << c.pathText;
        }
    }
    // The host's root has unknown contents, so just the first entry is checked. The ASSERT on
    // emptiness must come first, because front() on an empty vector is undefined.
    std::string pathText = "/";
    win::DirectoryListing listing;
    ASSERT_TRUE(win::ListDirectory(pathText, DDL_DIRECTORY, listing));
    EXPECT_EQ(listing.currentDirectory, "/");
    ASSERT_FALSE(listing.entries.empty());
    EXPECT_NE(listing.entries.front(), "[..]");  // nothing above the root
}

TEST_F(DirectoryListingTest, FailureChangesNothing) {
    // The modes act alike for an owner and for a stranger: 0311 gives 3 (write, search) or 1
    // (search), never read, and 0644 gives 6 or 4, never search. The unreadable directory can thus
    // be entered but not listed, and the unsearchable one the reverse.
    tree.makeDirectory("sealed", 0000);        // neither readable nor searchable
    tree.makeDirectory("unreadable", 0311);    // searchable, not readable
    tree.makeDirectory("unsearchable", 0644);  // readable, not searchable
    const char *pathTexts[] = {"nope/*.*", "nope/",          "b.txt/*.*",
                               "sealed",   "unreadable/*.*", "unsearchable"};
    for (const char *text : pathTexts) {
        // Run as an unprivileged user, for whom the modes count.
        int result = filetest::RunAsTestUser([&] {
            // This body runs in a forked child, where a failed EXPECT would not reach the parent's
            // results. It reports by number instead: 0 for a failure that changed nothing, 1 for
            // an unexpected success, 2 for a failure that left a trace.
            std::string pathText = text;
            win::DirectoryListing listing;
            listing.entries = {"kept"};
            bool listed = win::ListDirectory(pathText, DDL_DIRECTORY | DDL_DRIVES, listing);
            // The current directory is compared here because a child's change of directory is not
            // visible in the parent.
            bool untouched = pathText == text && listing.entries == Entries{"kept"} &&
                             win::CurrentDirectoryText() == tree.root();
            return listed ? 1 : untouched ? 0 : 2;
        });
        if (result == filetest::kCannotDrop) GTEST_SKIP() << "cannot run as an unprivileged user";
        EXPECT_EQ(result, 0) << text;
    }
    EXPECT_EQ(cwd(), tree.root());
}

// DecodeListEntry returns whether the entry is a directory and writes its path text, with a
// closing "/" for directories so that a pattern can be appended. "[odd]" keeps its brackets
// because a file of that name is in the current directory.
TEST_F(DirectoryListingTest, DecodesChosenEntries) {
    struct Case {
        std::string entry, text;
        bool directory;
    };
    const Case cases[] = {
        {"b.txt", "b.txt", false},
        {"with space.txt", "with space.txt", false},
        {"[sub]", "sub/", true},
        {"[z dir]", "z dir/", true},
        {"[..]", "../", true},
        {"[-/-]", "/", true},
        {"[-~-]", tree.path("sub") + "/", true},
        {"[odd]", "[odd]", false},  // a file that is named so
    };
    for (const Case &c : cases) {
        std::string text;
        EXPECT_EQ(win::DecodeListEntry(c.entry, text), c.directory) << c.entry;
        EXPECT_EQ(text, c.text) << c.entry;
    }
}

}  // namespace
