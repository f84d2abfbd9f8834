// SPDX-License-Identifier: MIT
// DlgDirList and DlgDirSelect over a temporary directory tree.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "core/files/DirectoryListing.h"
#include "core/text/SystemFont.h"
#include "platform/dialog/DialogTestSupport.h"

namespace {

using namespace dlgtest;

// Lists a temporary directory tree into a list box and a path label, then compares the entries,
// the label and the working directory with what was created. The fixture makes the tree, enters it
// and hosts the dialog; List and Entries drive the calls and read the box back. The working
// directory is shared state of the whole process and a successful listing can change it, so later
// relative specs in a test start from where the previous one ended. TearDown goes back to the
// saved directory.
enum : SHORT { kList = 18, kPath = 17 };

std::string Cwd() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

class DlgDir : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Cwd();
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/dlgdir-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        char resolved[PATH_MAX];
        // getcwd reports a path without symbolic links, so root is resolved too; otherwise the
        // comparisons would fail where /tmp is a link.
        ASSERT_TRUE(realpath(pattern, resolved));
        root = resolved;
        for (const char *d : {"sub", "dir with space", ".hidden dir"})
            mkdir((root + "/" + d).c_str(), 0755);
        // 204 characters in all, to show that long names survive both listing and selection.
        longName = std::string(200, 'n') + ".txt";
        // The names cover mixed case, blanks, a missing extension and a leading dot. The file in
        // sub relies on the directories made just above.
        for (std::string f :
             {std::string("a.txt"), std::string("B.TXT"), std::string("name with spaces.txt"),
              std::string("readme"), std::string(".dot.txt"), std::string("sub/c.txt"), longName})
            std::ofstream(root + "/" + f) << "x";
        ASSERT_EQ(chdir(root.c_str()), 0);
        StartFrame();
        dialog = Host({Control("static", "", kPath, 4, 4, 150, 12, SS_LEFT),
                       Control("listbox", "", kList, 4, 20, 150, 80,
                               WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY)},
                      nullptr, 200, 110);
    }
    void TearDown() override {
        // Leaves the tree before deleting it, so the process is not left standing in a removed
        // directory. If this fails, the assertion returns and nothing is deleted.
        ASSERT_EQ(chdir(saved.c_str()), 0);
        std::string command = "rm -rf '" + root + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        HWND list = GetDlgItem(dialog, kList);
        LONG n = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LONG i = 0; i < n; ++i) {
            // LB_GETTEXTLEN does not count the null that LB_GETTEXT writes, so "a.txt" needs 6
            // bytes; the extra one is dropped again below.
            std::string s(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
            SendMessage(list, LB_GETTEXT, i, PointerToLParam(s.data()));
            s.resize(s.size() - 1);
            out.push_back(s);
        }
        return out;
    }
    // Runs DlgDirList on a writable copy of path text; returns what is left in it.
    std::string List(const std::string &pathText, WORD attributes, SHORT *result,
                     SHORT list = kList) {
        std::vector<char> buffer(pathText.begin(), pathText.end());
        buffer.push_back(0);
        *result = DlgDirList(dialog, buffer.data(), list, kPath, attributes);
        return buffer.data();
    }
    std::vector<std::string> Drives() {
        std::vector<std::string> d{"[-/-]"};
        // The home entry is expected only where a home directory is known, so the test does not
        // depend on the machine's environment.
        if (!win::HomeDirectory().empty()) d.push_back("[-~-]");
        return d;
    }

    std::string saved, root, longName;
    HWND dialog = 0;
};

TEST_F(DlgDir, ListsMatchingFilesThenDirectoriesThenDrives) {
    SHORT result = 0;
    EXPECT_EQ(List("*.txt", DDL_DRIVES | DDL_DIRECTORY, &result), "*.txt");
    EXPECT_EQ(result, 1);
    // Sorting ignores case, which puts a.txt before B.TXT. The pattern leaves out readme but does
    // not apply to directories, and names starting with a dot are absent apart from the parent
    // entry.
    std::vector<std::string> expected{
        "a.txt", "B.TXT", "name with spaces.txt", longName, "[..]", "[dir with space]", "[sub]"};
    for (const std::string &d : Drives()) expected.push_back(d);
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, kPath)), root);
    // Files only.
    List("*.*", 0, &result);
    // "*.*" also matches readme, which has no dot, and attributes of 0 leave out directories and
    // drives.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.txt", "B.TXT", "name with spaces.txt",
                                                   longName, "readme"}));
}

TEST_F(DlgDir, ADirectoryInTheSpecIsEnteredAndThePatternLeft) {
    SHORT result = 0;
    // The spec is split at its last slash: sub is entered, and "*.txt" is both matched there and
    // left in the buffer.
    EXPECT_EQ(List("sub/*.txt", DDL_DIRECTORY, &result), "*.txt");
    EXPECT_EQ(Cwd(), root + "/sub");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"c.txt", "[..]"}));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, kPath)), root + "/sub");
    // Resolved from sub, where the first call left the process, so it leads back to root. With no
    // pattern given, "*.*" takes its place.
    EXPECT_EQ(List("..", DDL_DIRECTORY, &result), "*.*");  // a bare directory
    EXPECT_EQ(Cwd(), root);
    EXPECT_EQ(List("dir with space", 0, &result), "*.*");
    EXPECT_EQ(Cwd(), root + "/dir with space");
    EXPECT_TRUE(Entries().empty());
}

TEST_F(DlgDir, ASpecThatCannotBeListedChangesNothing) {
    SHORT result = 0;
    List("*.txt", DDL_DIRECTORY, &result);
    std::vector<std::string> before = Entries();
    // A missing directory, a file used as a directory and a missing absolute path. For each one
    // the result is 0, and the spec, working directory, entries and label all stay as they were.
    for (const char *pathText : {"nosuch/*.txt", "a.txt/*.*", "/nonexistent-dir/x"}) {
        EXPECT_EQ(List(pathText, DDL_DIRECTORY, &result), pathText);
        EXPECT_EQ(result, 0) << pathText;
        EXPECT_EQ(Cwd(), root) << pathText;
        EXPECT_EQ(Entries(), before) << pathText;
        EXPECT_EQ(TextOf(GetDlgItem(dialog, kPath)), root) << pathText;
    }
    // A missing control fails before anything changes.
    EXPECT_EQ(List("sub", 0, &result, 77), "sub");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Cwd(), root);
}

TEST_F(DlgDir, WithoutAListBoxOnlyThePathIsShown) {
    SHORT result = 0;
    // A list id of 0 means no list box is wanted, unlike an id that is not found: the call
    // succeeds and still enters sub.
    EXPECT_EQ(List("sub", 0, &result, 0), "*.*");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, kPath)), root + "/sub");
    EXPECT_TRUE(Entries().empty());
}

TEST_F(DlgDir, APathWiderThanItsStaticShowsItsEnd) {
    // The last part is short enough for the label, but the 60 letters before it are not.
    std::string deep = "deep/" + std::string(60, 'd') + "/" + std::string(30, 'e');
    ASSERT_EQ(std::system(("mkdir -p '" + root + "/" + deep + "'").c_str()), 0);
    SHORT result = 0;
    List(deep, 0, &result);
    ASSERT_EQ(result, 1);
    std::string shown = TextOf(GetDlgItem(dialog, kPath));
    int columns =
        ClientOnScreen(GetDlgItem(dialog, kPath)).width() / win::SystemFont::Get().cellWidth();
    // Three dots, the slash and 30 letters make 34 characters. The cut falls at a slash, so no
    // part of the path is shown in fragments.
    EXPECT_EQ(shown, "..." + ("/" + std::string(30, 'e')));  // from the '/' in the end that fits
    EXPECT_LE(static_cast<int>(shown.size()), columns);
}

TEST_F(DlgDir, SelectGivesNamesAndDirectoriesWithASlash) {
    SHORT result = 0;
    List("*.*", DDL_DRIVES | DDL_DIRECTORY, &result);
    std::vector<std::string> entries = Entries();
    HWND list = GetDlgItem(dialog, kList);
    char out[OFS_MAXPATHNAME];
    // A marker that shows the buffer is left alone when nothing is selected.
    std::strcpy(out, "unchanged");
    EXPECT_FALSE(DlgDirSelect(dialog, out, kList));  // nothing selected
    EXPECT_STREQ(out, "unchanged");
    struct Case {
        std::string entry;
        bool directory;
        std::string text;
    };
    for (const Case &c : {Case{"name with spaces.txt", false, "name with spaces.txt"},
                          Case{longName, false, longName}, Case{"[sub]", true, "sub/"},
                          Case{"[..]", true, "../"}, Case{"[-/-]", true, "/"}}) {
        // Entries reads the box from index 0 upwards, so a position in the vector is also the list
        // box index.
        auto at = std::find(entries.begin(), entries.end(), c.entry);
        ASSERT_NE(at, entries.end()) << c.entry;
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(at - entries.begin()), 0);
        // FALSE is the normal answer for a file as well as for no selection; for a file the name
        // is still written to the buffer.
        EXPECT_EQ(DlgDirSelect(dialog, out, kList), c.directory ? TRUE : FALSE) << c.entry;
        EXPECT_EQ(std::string(out), c.text);
    }
    // What comes back lists again: into the directory chosen.
    SendMessage(
        list, LB_SETCURSEL,
        static_cast<WPARAM>(std::find(entries.begin(), entries.end(), "[sub]") - entries.begin()),
        0);
    DlgDirSelect(dialog, out, kList);
    EXPECT_EQ(List(std::string(out) + "*.txt", DDL_DIRECTORY, &result), "*.txt");
    EXPECT_EQ(Cwd(), root + "/sub");
}

}  // namespace
