// SPDX-License-Identifier: MIT
// The document's file changed under it: by another program between Open
// and Save (Save asks before it replaces that change, No the default), and
// by Block Save writing the marked lines over it (the document is then
// modified again, and its Save asks nothing).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileCommandTestSupport.h"
#include "frame/Commands.h"

namespace {

using Lines = std::vector<std::string>;

// The expected text is compared whole, and the path in it is the one Tree builds, also when the
// user typed just FOO.TXT into Save As.
std::string Question(const std::string &path) {
    return path + " was changed by another program since it was opened. Replace it with this "
                  "document?";
}

// Ways to start the save under test. The first three send a menu command, the Save As pair then
// entering a name; CLOSE_YES presses the close button and answers the save prompt with Yes, so the
// question about the other program comes second.
enum Save { SAVE, SAVE_AS_OWN, SAVE_AS_OTHER, CLOSE_YES };

// Each run opens FOO.TXT, types an x so that there is something to save, changes the file on disk
// behind the editor and then saves. The box, the document and the files are recorded inside the
// steps and checked after the run has ended.
TEST_F(FileCommandTest, SaveAsksBeforeReplacingWhatAnotherProgramMadeOfTheFile) {
    const std::string theirs = "theirs, longer\r\n";
    struct Case {
        const char *name;
        std::function<void()> change;
        enum Save save;
        bool asks;
    };
    const std::vector<Case> cases = {
        {"rewritten", [&] { WriteFile(Tree("FOO.TXT"), theirs); }, SAVE, true},
        {"replaced by a file of the same bytes",
         [&] {
             // Same name, same bytes and same length, so comparing contents would miss this
             // change. The rename puts a different file under the name.
             WriteFile(Tree("NEW.TXT"), "one\r\n");
             ASSERT_EQ(rename(Tree("NEW.TXT").c_str(), Tree("FOO.TXT").c_str()), 0);
         },
         SAVE, true},
        {"written again with the same bytes",
         [&] {
             // UTIME_OMIT leaves the access time alone. The modification time is set to a fixed
             // moment long past, so it is sure to differ from that of the file just written, while
             // the bytes and the file itself stay the same.
             struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
             ASSERT_EQ(utimensat(AT_FDCWD, Tree("FOO.TXT").c_str(), times, 0), 0);
         },
         SAVE, true},
        {"rewritten, Save As its own name", [&] { WriteFile(Tree("FOO.TXT"), theirs); },
         SAVE_AS_OWN, true},
        {"rewritten, the save prompt's Yes", [&] { WriteFile(Tree("FOO.TXT"), theirs); },
         CLOSE_YES, true},
        {"unchanged", [] {}, SAVE, false},
        {"removed", [&] { ASSERT_EQ(unlink(Tree("FOO.TXT").c_str()), 0); }, SAVE, false},
        {"rewritten, Save As another name", [&] { WriteFile(Tree("FOO.TXT"), theirs); },
         SAVE_AS_OTHER, false},
    };
    for (const Case &c : cases) {
        for (bool yes : {false, true}) {
            // Without a question there is nothing to answer, so those cases run once; the five
            // that ask run for No and for Yes.
            if (!c.asks && yes) continue;
            SCOPED_TRACE(std::string(c.name) + (yes ? ", Yes" : ", No"));
            // Every run starts from the same disk, as the previous one may have left FOO.TXT
            // rewritten. OTHER.TXT must not exist, or Save As would meet an existing file.
            WriteFile(Tree("FOO.TXT"), "one\r\n");
            unlink(Tree("OTHER.TXT").c_str());
            std::string before;
            BoxSeen question;
            std::vector<std::string> buttons;
            DocumentSeen after;
            // Stays true unless the last step runs, which happens only while the editor is still
            // open.
            bool closed = true;
            std::vector<std::function<void()>> steps = OpenSteps("FOO.TXT");
            steps.push_back([&] {
                headless::Type("x");
                c.change();
                // Read after the change and before the save: this is what answering No must leave
                // on disk.
                before = ReadFile(Tree("FOO.TXT"));
                if (c.save == CLOSE_YES)
                    headless::CloseButton();
                else
                    Command(c.save == SAVE ? CMD_SAVE : CMD_SAVE_AS);
            });
            if (c.save == CLOSE_YES) steps.push_back([] { headless::Type("y"); });
            if (c.save == SAVE_AS_OWN) steps.push_back([] { EnterName("FOO.TXT"); });
            if (c.save == SAVE_AS_OTHER) steps.push_back([] { EnterName("OTHER.TXT"); });
            steps.push_back([&] {
                question = SeeBox();
                // With no box open, a key sent here would go into the document and spoil the text
                // checked below.
                if (!question.shown) return;
                for (SHORT id : {IDYES, IDNO}) buttons.push_back(ItemText(ActiveBox(), id));
                if (yes)
                    headless::Type("y");
                else
                    headless::Press(VK_RETURN);  // the default answer
            });
            steps.push_back([&] {
                closed = false;
                after = SeeDocument();
            });
            RunAgain(steps);
            EXPECT_EQ(question.shown, c.asks);
            if (c.asks) {
                EXPECT_EQ(question.text, Question(Tree("FOO.TXT")));
                EXPECT_EQ(question.caption, "Edit");
                EXPECT_EQ(buttons, (Lines{"&Yes", "&No"}));
            }
            // A save that asks nothing goes through. After "rewritten", No leaves "theirs, longer"
            // in the file and Yes leaves "xone".
            bool saved = yes || !c.asks;
            std::string own = c.save == SAVE_AS_OTHER ? Tree("OTHER.TXT") : Tree("FOO.TXT");
            EXPECT_EQ(ReadFile(own), saved ? "xone\r\n" : before);
            if (c.save == SAVE_AS_OTHER) {
                EXPECT_EQ(ReadFile(Tree("FOO.TXT")), before);
            }
            EXPECT_EQ(closed, c.save == CLOSE_YES && saved) << "No keeps the window";
            if (!closed) {
                // The typed x stays in the document whatever the answer; only the modified flag
                // tells a refused save from a completed one.
                EXPECT_EQ(after.lines, Lines{"xone"});
                EXPECT_EQ(after.modified, saved ? 0 : 1);
            }
        }
    }
}

// Once saved, the file is the document's again: a later Save asks nothing.
TEST_F(FileCommandTest, AfterASaveTheFileIsTheDocumentsAgain) {
    WriteFile(Tree("FOO.TXT"), "one\r\n");
    std::vector<BoxSeen> boxes;
    std::vector<std::function<void()>> steps = OpenSteps("FOO.TXT");
    steps.push_back([&] {
        headless::Type("x");
        WriteFile(Tree("FOO.TXT"), "theirs\r\n");
        Command(CMD_SAVE);
    });
    // Yes lets the first save replace the other program's text, which makes the file the
    // document's own again before z is typed.
    steps.push_back([&] {
        boxes.push_back(SeeBox());
        headless::Type("y");
    });
    steps.push_back([&] {
        headless::Type("z");
        Command(CMD_SAVE);
    });
    steps.push_back([&] { boxes.push_back(SeeBox()); });
    RunEditor(steps);
    // Stops the test here if a step did not run, since the lines below index both entries.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].shown);
    EXPECT_FALSE(boxes[1].shown) << boxes[1].text;
    // The z shows that the second save really wrote, and did not merely stay silent.
    EXPECT_EQ(ReadFile(Tree("FOO.TXT")), "xzone\r\n");
}

// Block Save over the document's own file (its name, or a link to it)
// leaves the file holding the block alone: the document is modified, so
// closing asks, and that save writes the whole document back.
TEST_F(FileCommandTest, BlockSaveOverTheDocumentsOwnFileLeavesTheDocumentModified) {
    const std::string five = "1\r\n2\r\n3\r\n4\r\n5\r\n";
    // The link's target is relative, so it resolves within the link's own directory. Both names
    // lead to one file.
    ASSERT_EQ(symlink("FIVE.TXT", Tree("LINK.TXT").c_str()), 0);
    for (const char *typed : {"FIVE.TXT", "LINK.TXT"}) {
        SCOPED_TRACE(typed);
        WriteFile(Tree("FIVE.TXT"), five);
        BoxSeen replace, prompt;
        std::string block;
        DocumentSeen after;
        std::vector<std::function<void()>> steps = OpenSteps("FIVE.TXT");
        steps.push_back([] {
            // Down moves to the second line, and two Shift+Down mark that line and the third, so
            // the block is "2" and "3".
            headless::Press(VK_DOWN);
            for (int i = 0; i < 2; i++) headless::Press(VK_DOWN, {VK_SHIFT});
            Command(CMD_BLOCK_SAVE);
        });
        steps.push_back([&] { EnterName(typed); });
        steps.push_back([&] {
            replace = SeeBox();
            headless::Type("y");
        });
        steps.push_back([&] {
            // The block has to be read before closing, because the save on closing overwrites it.
            block = ReadFile(Tree("FIVE.TXT"));
            after = SeeDocument();
            headless::CloseButton();
        });
        steps.push_back([&] {
            prompt = SeeBox();
            headless::Type("y");  // saves without a question about another program
        });
        RunAgain(steps);
        // Only the start of the text is compared; rfind with position 0 matches nowhere but at the
        // beginning.
        EXPECT_EQ(replace.text.rfind("Replace existing file", 0), 0u) << replace.text;
        EXPECT_EQ(block, "2\r\n3\r\n");
        EXPECT_EQ(after.modified, 1);
        EXPECT_EQ(after.name, "FIVE.TXT");
        EXPECT_EQ(prompt.text, "Save current changes: FIVE.TXT");
        // All five lines are back, so the closing save wrote the document and not the block. A
        // further question would have gone unanswered and left "2" and "3" here.
        EXPECT_EQ(ReadFile(Tree("FIVE.TXT")), five);
    }
}

}  // namespace
