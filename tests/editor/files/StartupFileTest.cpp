// SPDX-License-Identifier: MIT
// The file named on the command line: opened at start-up as Open opens a
// chosen file (the same refusals and messages), a missing one named and
// created by the first Save.
#include <unistd.h>

#include "FileCommandTestSupport.h"
#include "frame/Commands.h"

namespace {

using Lines = std::vector<std::string>;

std::string CurrentDirectory() {
    char path[4096];
    return getcwd(path, sizeof path) ? path : "<gone>";
}

class StartupFileTest : public FileCommandTest {};

TEST_F(StartupFileTest, TheNamedFileIsTheDocumentAndSavesGoBackToIt) {
    WriteFile(Tree("sub/notes.txt"), "one\r\ntwo\r\n");
    WriteFile(Tree("lf.txt"), "a\nb\n");
    struct Case {
        const char *given;  // as on the command line
        std::string file;   // where it is
        Lines lines;        // the document at start
        std::string name;   // in the title
        std::string saved;  // the file after typing "x" and Save
    } cases[] = {
        {"sub/notes.txt", Tree("sub/notes.txt"), {"one", "two"}, "notes.txt", "xone\r\ntwo\r\n"},
        {"lf.txt", Tree("lf.txt"), {"a", "b"}, "lf.txt", "xa\nb\n"},
        // Not there yet: an empty document of that name; Save creates it.
        {"new.txt", Tree("new.txt"), {""}, "new.txt", "x\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        ASSERT_EQ(chdir(Tree().c_str()), 0);  // the last run moved into its file's directory
        commandLine_ = c.given;
        DocumentSeen start;
        RunAgain({[&] {
            start = SeeDocument();
            headless::Type("x");
            Command(CMD_SAVE);
        }});
        EXPECT_EQ(start.lines, c.lines);
        EXPECT_EQ(start.name, c.name);
        EXPECT_EQ(start.title, "Tamsa Edit - " + c.name);
        EXPECT_EQ(start.modified, 0);
        EXPECT_EQ(ReadFile(c.file), c.saved);
    }
}

// As after an Open through the dialog, the file's directory is the current
// one: Save As and Open start beside the file, and Save As keeps writing it
// there, not a second copy where the program was started.
TEST_F(StartupFileTest, TheNamedFilesDirectoryBecomesTheCurrentOne) {
    WriteFile(Tree("sub/notes.txt"), "one\r\n");
    struct Case {
        const char *given;
        const char *saved;  // below sub/, after typing "x" and Save As with Enter
        std::string bytes;
    } cases[] = {
        {"sub/notes.txt", "notes.txt", "xone\r\n"},
        {"sub/new.txt", "new.txt", "x\r\n"},  // not there yet
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        ASSERT_EQ(chdir(Tree().c_str()), 0);
        commandLine_ = c.given;
        std::string directory, shownDirectory, shownName;
        RunAgain({[&] {
                      directory = CurrentDirectory();
                      headless::Type("x");
                      Command(CMD_SAVE_AS);
                  },
                  [&] {
                      shownDirectory = ItemText(ActiveBox(), 17);
                      shownName = ItemText(ActiveBox(), 16);
                      headless::Press(VK_RETURN);
                  },
                  [&] { EXPECT_FALSE(SeeBox().shown) << SeeBox().text; }});
        EXPECT_EQ(directory, Tree("sub"));
        EXPECT_TRUE(shownDirectory.ends_with("/tree/sub")) << shownDirectory;
        EXPECT_EQ(shownName, c.saved);
        EXPECT_EQ(ReadFile(Tree("sub/") + c.saved), c.bytes);
        EXPECT_EQ(ReadFile(Tree(c.saved)), "<missing>") << "a second copy beside the start";
    }
}

TEST_F(StartupFileTest, ARefusedFileIsReportedAndLeavesAnEmptyUnnamedDocument) {
    WriteFile(Tree("nul.txt"), std::string("a\0b\r\n", 5));
    MakeDirectory(Tree("folder"));
    struct Case {
        const char *given;
        std::string report;
    } cases[] = {
        {"nul.txt", "Not a text file (it holds NUL bytes):  " + Tree("nul.txt")},
        {"folder", "Could not read:  " + Tree("folder") + " (it is a directory)"},
        {"missing/dir/x.txt",
         "Could not read:  " + Tree("missing/dir/x.txt") + " (the directory does not exist)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        commandLine_ = c.given;
        BoxSeen report;
        DocumentSeen after;
        RunAgain({[&] {
                      report = SeeBox();
                      headless::Press(VK_RETURN);
                  },
                  [&] { after = SeeDocument(); }});
        EXPECT_TRUE(report.shown);
        EXPECT_EQ(report.text, c.report);
        EXPECT_EQ(after.lines, Lines{""});
        EXPECT_EQ(after.title, "Tamsa Edit - (No-File)");
        EXPECT_EQ(after.modified, 0);
        EXPECT_EQ(CurrentDirectory(), Tree()) << "moved for a file it refused";
    }
    EXPECT_EQ(ReadFile(Tree("nul.txt")), std::string("a\0b\r\n", 5));
}

}  // namespace
