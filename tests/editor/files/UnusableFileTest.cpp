// SPDX-License-Identifier: MIT
// Names the file dialogs cannot use although something bears them: a file
// without read permission, a symbolic link to nothing, a pipe or a device
// for Open and Block Load; a file that cannot be created for Save. Each is
// answered with a message naming the file and the reason, the dialog stays
// and the document is not touched.
#include <sys/stat.h>
#include <unistd.h>

#include "FileCommandTestSupport.h"
#include "frame/Commands.h"

namespace {

using Lines = std::vector<std::string>;

class UnusableFileTest : public FileCommandTest {
protected:
    // Runs `command` on a document of one typed line, enters `typed` in its
    // dialog and returns the message shown; the dialog must still be there
    // after the message, and is cancelled.
    BoxSeen Refusal(WORD command, const std::string &typed) {
        BoxSeen report;
        stayed_ = false;
        RunAgain({[command] {
                      headless::Type("kept");
                      Command(command);
                  },
                  [&] { EnterName(typed); },
                  [&] {
                      report = SeeBox();
                      headless::Press(VK_RETURN);
                  },
                  [&] {
                      stayed_ = ActiveBox() != 0;
                      if (stayed_) headless::Press(VK_ESCAPE);
                  },
                  [&] { after_ = SeeDocument(); }});
        return report;
    }
    bool stayed_ = false;
    DocumentSeen after_;
};

TEST_F(UnusableFileTest, OpenAndBlockLoadNameAFileTheyCannotReadAndWhy) {
    ASSERT_EQ(symlink("gone.txt", Tree("dangling").c_str()), 0);
    ASSERT_EQ(mkfifo(Tree("pipe").c_str(), 0644), 0);
    struct Case {
        const char *typed;
        std::string reported;
    } cases[] = {
        {"dangling", Tree("dangling") + " (the link leads to no file)"},
        {"pipe", Tree("pipe") + " (it is a pipe, a device or a socket, not a file)"},
        {"/dev/zero", "/dev/zero (it is a pipe, a device or a socket, not a file)"},
    };
    for (WORD command : {CMD_OPEN, CMD_BLOCK_LOAD})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (command == CMD_OPEN ? ", Open" : ", Block Load"));
            BoxSeen report = Refusal(command, c.typed);
            EXPECT_EQ(report.text, "Could not read:  " + c.reported);
            EXPECT_TRUE(stayed_) << "the dialog stays for another name";
            EXPECT_EQ(after_.lines, Lines{"kept"});
            EXPECT_EQ(after_.modified, 1);
            EXPECT_EQ(after_.title, "Tamsa Edit - (No-File)");
        }
}

TEST_F(UnusableFileTest, AFileWithoutReadPermissionIsNamedWithTheReason) {
    WriteFile(Tree("SECRET.TXT"), "secret\r\n");
    ASSERT_EQ(chmod(Tree("SECRET.TXT").c_str(), 0600), 0);  // root's alone
    int outcome = RunUnprivileged([this] {
        BoxSeen report = Refusal(CMD_OPEN, "SECRET");  // found with the default extension
        return report.text == "Could not read:  " + Tree("SECRET.TXT") + " (permission denied)" &&
               stayed_ && after_.lines == Lines{"kept"};
    });
    ASSERT_NE(outcome, kCouldNotDrop) << "could not take an unprivileged identity";
    EXPECT_EQ(outcome, 0);
}

TEST_F(UnusableFileTest, SaveNamesAFileItCannotCreateAndWhy) {
    BoxSeen missing = Refusal(CMD_SAVE_AS, "nowhere/NEW.TXT");
    EXPECT_EQ(missing.text,
              "Could not save:  " + Tree("nowhere/NEW.TXT") + " (the directory does not exist)");
    EXPECT_TRUE(stayed_);
    EXPECT_EQ(after_.modified, 1);

    MakeDirectory(Tree("closed"));  // root's: others may not make files in it
    int outcome = RunUnprivileged([this] {
        BoxSeen report = Refusal(CMD_SAVE_AS, "closed/NEW.TXT");
        return report.text ==
                   "Could not save:  " + Tree("closed/NEW.TXT") + " (permission denied)" &&
               stayed_ && after_.modified == 1;
    });
    ASSERT_NE(outcome, kCouldNotDrop) << "could not take an unprivileged identity";
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(ReadFile(Tree("closed/NEW.TXT")), "<missing>");
}

}  // namespace
