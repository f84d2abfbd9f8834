// SPDX-License-Identifier: MIT
// A file dropped on the window opens as Open opens a chosen file: after
// the save prompt, with the same refusals and messages, its directory then
// the current one; a drop while a dialog is up only beeps.
#include <unistd.h>

#include "FileCommandTestSupport.h"
#include "frame/Commands.h"

namespace {

using Lines = std::vector<std::string>;
// The empty subclass gives these tests a suite name of their own and leaves the fixture's
// behaviour as it is.
class DroppedFileTest : public FileCommandTest {};

std::string CurrentDirectory() {
    char path[4096];
    // getcwd gives null when the directory has been removed or its path does not fit the buffer. A
    // string must not be built from null, so a marker that equals no path takes its place and the
    // comparison fails instead.
    return getcwd(path, sizeof path) ? path : "<gone>";
}

TEST_F(DroppedFileTest, TheFirstFileDroppedOpensAndItsDirectoryIsTheCurrentOne) {
    WriteFile(Tree("sub/notes.txt"), "one\r\ntwo\r\n");
    WriteFile(Tree("other.txt"), "other\r\n");
    static DocumentSeen seen;
    static std::string directory;
    RunEditor({[&] {
                   headless::DropFiles({Tree("sub/notes.txt"), Tree("other.txt")});
               },
               [&] {
                   // Document and directory are read before anything is typed, so the title and
                   // the modified flag show the drop alone. The x typed afterwards ends up in
                   // front of "one" in sub/notes.txt, which shows where the caret stood and which
                   // file Save writes.
                   seen = SeeDocument();
                   directory = CurrentDirectory();
                   headless::Type("x");
                   Command(CMD_SAVE);
               }});
    EXPECT_EQ(seen.lines, (Lines{"one", "two"}));
    EXPECT_EQ(seen.title, "Tamsa Edit - notes.txt");
    EXPECT_EQ(seen.modified, 0);
    EXPECT_EQ(directory, Tree("sub"));
    EXPECT_EQ(ReadFile(Tree("sub/notes.txt")), "xone\r\ntwo\r\n");
}

TEST_F(DroppedFileTest, AModifiedDocumentIsAskedForFirst) {
    WriteFile(Tree("notes.txt"), "one\r\n");
    struct Case {
        const char *key;                                 // the answer to the save prompt
        Lines lines;                                     // afterwards
    } cases[] = {{"n", {"one"}}, {nullptr, {"typed"}}};  // No; Escape (Cancel)
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key ? c.key : "Escape");
        BoxSeen box;
        DocumentSeen seen;
        // Typing makes the empty document modified before the drop, so the prompt is up when the
        // second step runs. With n the typed text goes and notes.txt opens unmodified; with Escape
        // the typed line stays, still modified.
        RunAgain({[&] {
                      headless::Type("typed");
                      headless::DropFiles({Tree("notes.txt")});
                  },
                  [&] {
                      box = SeeBox();
                      if (c.key)
                          headless::Type(c.key);
                      else
                          headless::Press(VK_ESCAPE);
                  },
                  [&] { seen = SeeDocument(); }});
        EXPECT_EQ(box.text, "Save current changes: (No-File)");
        EXPECT_EQ(seen.lines, c.lines);
        EXPECT_EQ(seen.modified, c.key ? 0 : 1);
    }
}

TEST_F(DroppedFileTest, AFileOpenRefusesIsReportedAndTheDocumentStays) {
    // The length is given because a string built from the bare literal would end at the NUL.
    WriteFile(Tree("binary.dat"), std::string("a\0b\r\n", 5));
    MakeDirectory(Tree("folder"));
    struct Case {
        std::string dropped;
        std::string message;  // the start of the report
    } cases[] = {
        {Tree("binary.dat"), "Not a text file (it holds NUL bytes)"},
        {Tree("gone.txt"), "Could not read:"},
        {Tree("folder"), "Could not read:"},
        {Tree(std::string(300, 'n')), "Could not read:"},  // longer than any path
    };
    int run = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dropped);
        const std::string kept = "kept" + std::to_string(++run) + ".txt";
        BoxSeen box;
        DocumentSeen seen;
        // Saving first leaves the document named and unmodified, so the drop leads to the report
        // and not to a save prompt. The counter in the name gives each run a new file to save as.
        RunAgain({[&] {
                      headless::Type("kept");
                      Command(CMD_SAVE_AS);
                  },
                  [&] { EnterName(Tree(kept)); }, [&] { headless::DropFiles({c.dropped}); },
                  [&] {
                      box = SeeBox();
                      headless::Press(VK_RETURN);
                  },
                  [&] { seen = SeeDocument(); }});
        EXPECT_EQ(box.text.rfind(c.message, 0), 0u) << box.text;
        EXPECT_EQ(seen.lines, (Lines{"kept"}));
        EXPECT_EQ(seen.title, "Tamsa Edit - " + kept);
        EXPECT_EQ(seen.modified, 0);
    }
}

TEST_F(DroppedFileTest, ADropWhileADialogIsUpOnlyBeeps) {
    WriteFile(Tree("notes.txt"), "one\r\n");
    static int beeps;
    static DocumentSeen seen;
    RunEditor({[] { Command(CMD_GOTO_LINE); },
               [&] {
                   // ASSERT_NE leaves only this lambda, so without a dialog the file is not
                   // dropped. The beeps are counted just before the drop and compared in the next
                   // step.
                   ASSERT_NE(ActiveBox(), 0);
                   beeps = headless::Beeps();
                   headless::DropFiles({Tree("notes.txt")});
               },
               [] {
                   EXPECT_EQ(headless::Beeps(), beeps + 1);
                   headless::Press(VK_ESCAPE);
               },
               [] { seen = SeeDocument(); }});
    EXPECT_EQ(seen.lines, (Lines{""}));
    EXPECT_EQ(seen.name, "(No-File)");
}

}  // namespace
