// SPDX-License-Identifier: MIT
// Recovery copies: written while the document is modified (after a quiet
// spell, and at the latest every ten seconds while changes go on, or at
// once when the session ends), removed when the document is saved or
// discarded, and offered back at the next start on the file, by Open, or
// at a start without a file for a document without a name.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "FileCommandTestSupport.h"
#include "files/Recovery.h"
#include "frame/Commands.h"

namespace {

using Lines = std::vector<std::string>;

void TypeNow(const std::string &text);

class RecoveryTest : public FileCommandTest {
protected:
    std::string StateDirectory() const { return configHome_ + "/state/tamsa-edit"; }

    // The names of the copies in the state directory.
    std::vector<std::string> Copies() const {
        std::vector<std::string> names;
        if (DIR *dir = opendir(StateDirectory().c_str())) {
            while (dirent *entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name.size() > 9 && name.substr(name.size() - 9) == ".recovery")
                    names.push_back(name);
            }
            closedir(dir);
        }
        return names;
    }
    std::string OnlyCopy() const {
        std::vector<std::string> names = Copies();
        return names.size() == 1 ? ReadFile(StateDirectory() + "/" + names[0]) : "<none or many>";
    }

    // Runs the program on commandLine_, types `typed` and ends the session
    // under it, then leaves the copy that wrote as though process `pid`
    // had written it and ended. Returns the copy's path.
    std::string LeaveCopy(const std::string &typed, pid_t pid) {
        std::string name, bytes;
        RunAgain({[&] {
            TypeNow(typed);
            SendMessage(editor.frame.mainWindow, WM_ENDSESSION, TRUE, 0);
            EXPECT_EQ(ActiveBox(), 0) << "the end of a session asks nothing";
            std::vector<std::string> names = Copies();
            ASSERT_EQ(names.size(), 1u);
            name = names[0];
            bytes = ReadFile(StateDirectory() + "/" + name);
        }});
        std::string ours = std::to_string(getpid()), theirs = std::to_string(pid);
        size_t at = name.rfind("-" + ours + ".recovery");
        EXPECT_NE(at, std::string::npos) << name;
        name.replace(at + 1, ours.size(), theirs);
        at = bytes.find("\npid " + ours + "\n");
        EXPECT_NE(at, std::string::npos) << bytes.substr(0, 300);
        bytes.replace(at + 5, ours.size(), theirs);
        std::string path = StateDirectory() + "/" + name;
        WriteFile(path, bytes);
        return path;
    }

    // Starts the program on commandLine_, answers the first box with
    // `answer` and reports what it said and the document after it.
    struct StartSeen {
        BoxSeen box;
        DocumentSeen document;
        SHORT lfLines = -1;
    };
    StartSeen StartAndAnswer(WORD answer) {
        StartSeen seen;
        RunAgain({[&] {
                      seen.box = SeeBox();
                      if (seen.box.shown) headless::Press(answer);
                  },
                  [&] {
                      seen.document = SeeDocument();
                      seen.lfLines = editor.file.lfLines;
                  }});
        return seen;
    }
};

// Types the text and lets the program take it in before the step goes on.
void TypeNow(const std::string &text) {
    headless::Type(text);
    headless::PumpUntilIdle();
}

// A process number that no process has now.
pid_t DeadProcess() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A copy of this test program that waits to be killed: to the program
// under test, another running Tamsa Edit.
pid_t LiveTwin() {
    pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
        int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, 1);  // nor holds its output open
        dup2(nothing, 2);
        for (;;) pause();
    }
    return child;
}

// A running process of another program.
pid_t LiveStranger() {
    pid_t child = fork();
    if (child == 0) {
        execlp("sleep", "sleep", "60", static_cast<char *>(nullptr));
        _exit(127);
    }
    usleep(50000);  // until the exec has replaced this program
    return child;
}

void EndProcess(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool EndsWith(const std::string &text, const std::string &end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The text part of a copy: what follows the empty line after the header.
std::string TextOfCopy(const std::string &copy) {
    size_t end = copy.find("\n\n");
    return end == std::string::npos ? "<no header>" : copy.substr(end + 2);
}

void Wait(uint32_t ms) {
    headless::AdvanceClock(ms);
    headless::PumpUntilIdle();
    FinishRecoveryWrite();
}

TEST_F(RecoveryTest, ACopyFollowsTheChangesAfterAQuietSpellOrTenSecondsOfThem) {
    WriteFile(Tree("notes.txt"), "one\r\n");
    commandLine_ = "notes.txt";
    std::string early, quiet, duringTyping, header;
    mode_t fileMode = 0, directoryMode = 0;
    RunAgain({[&] {
        TypeNow("x");
        Wait(1500);
        early = OnlyCopy();
        Wait(600);
        quiet = OnlyCopy();
        header = quiet.substr(0, quiet.find("\n\n") + 1);
        struct stat status {};
        if (stat((StateDirectory() + "/" + Copies().at(0)).c_str(), &status) == 0)
            fileMode = status.st_mode & 07777;
        if (stat(StateDirectory().c_str(), &status) == 0) directoryMode = status.st_mode & 07777;
        // A key a second never leaves two quiet seconds, yet a copy comes.
        for (int i = 0; i < 11; i++) {
            TypeNow("y");
            Wait(1000);
        }
        duringTyping = TextOfCopy(OnlyCopy());
    }});
    EXPECT_EQ(early, "<none or many>");
    EXPECT_EQ(TextOfCopy(quiet), "xone\r\n");
    EXPECT_TRUE(std::regex_match(
        header, std::regex("Tamsa Edit recovery copy 1\npath " + Tree("notes.txt") +
                           "\nlines crlf\nencoding bytes\nfile 5 [0-9]+\\.[0-9]{9} [0-9]+ [0-9]+\npid " +
                           std::to_string(getpid()) + "\nwritten [0-9]+\nsize 0000000006\n")))
        << header;
    EXPECT_EQ(duringTyping, "x" + std::string(10, 'y') + "one\r\n");  // ten seconds after the first
    EXPECT_EQ(fileMode, 0600u);
    EXPECT_EQ(directoryMode, 0700u);
    EXPECT_TRUE(Copies().empty()) << "a clean exit leaves no copy";
}

TEST_F(RecoveryTest, TheCopyGoesWithTheDocument) {
    WriteFile(Tree("notes.txt"), "one\r\n");
    WriteFile(Tree("other.txt"), "two\r\n");
    struct Case {
        const char *what;
        std::vector<std::function<void()>> discard;  // the document is saved or let go
    } cases[] = {
        {"Save", {[] { Command(CMD_SAVE); }}},
        {"New, not saved", {[] { Command(CMD_NEW); }, [] { headless::Press('N', 'n'); }}},
        {"Open of another file, not saved",
         {[] { Command(CMD_OPEN); }, [] { headless::Press('N', 'n'); },
          [] { EnterName("other.txt"); }}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Tree("notes.txt"), "one\r\n");
        commandLine_ = "notes.txt";
        size_t kept = 0, left = 99;
        std::vector<std::function<void()>> steps = {[&] {
            TypeNow("x");
            Wait(2100);
            kept = Copies().size();
        }};
        steps.insert(steps.end(), c.discard.begin(), c.discard.end());
        steps.push_back([&] {
            FinishRecoveryWrite();
            left = Copies().size();
        });
        RunAgain(steps);
        EXPECT_EQ(kept, 1u);
        EXPECT_EQ(left, 0u);
    }
}

// What a copy of an LF file holds comes back exactly: a lone CR, a line
// longer than the editor edits, the LF line ends; Save then writes it.
TEST_F(RecoveryTest, AStartOnTheFileOffersTheCopyOfAProgramThatEnded) {
    const std::string original = "a\rb\n" + std::string(300, 'l') + "\nc\n";
    const std::string recovered = "za\rb\n" + std::string(300, 'l') + "\nc\n";
    struct Case {
        WORD answer;
        Lines lines;
        SHORT modified;
        bool copyStays;
    } cases[] = {
        {VK_RETURN, {"za\rb", std::string(300, 'l'), "c"}, 1, false},  // Yes, the default
        {'N', {"a\rb", std::string(300, 'l'), "c"}, 0, false},
        {VK_ESCAPE, {"a\rb", std::string(300, 'l'), "c"}, 0, true},  // Cancel
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        WriteFile(Tree("lf.txt"), original);
        commandLine_ = "lf.txt";
        std::string copy = LeaveCopy("z", DeadProcess());
        EXPECT_EQ(TextOfCopy(ReadFile(copy)), recovered);
        StartSeen seen = StartAndAnswer(c.answer);
        ASSERT_TRUE(seen.box.shown);
        EXPECT_EQ(seen.box.text.rfind("Unsaved changes to lf.txt from ", 0), 0u) << seen.box.text;
        EXPECT_TRUE(EndsWith(seen.box.text, " were kept. Recover them?")) << seen.box.text;
        EXPECT_EQ(seen.document.lines, c.lines);
        EXPECT_EQ(seen.document.modified, c.modified);
        EXPECT_EQ(seen.document.title, "Tamsa Edit - lf.txt");
        EXPECT_EQ(seen.lfLines, 1);
        EXPECT_EQ(ReadFile(Tree("lf.txt")), original) << "the file waits for Save";
        EXPECT_EQ(ReadFile(copy) != "<missing>", c.copyStays);
        // Recovered: the work was this program's copy until it was closed.
        if (!c.copyStays) {
            EXPECT_TRUE(Copies().empty());
        }
        unlink(copy.c_str());
    }
    // Recovered, then saved: the file holds the copy's bytes.
    WriteFile(Tree("lf.txt"), original);
    LeaveCopy("z", DeadProcess());
    RunAgain({[] { headless::Press(VK_RETURN); }, [] { Command(CMD_SAVE); }});
    EXPECT_EQ(ReadFile(Tree("lf.txt")), recovered);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(RecoveryTest, TheQuestionSaysWhenTheFileChangedOnDiskSinceTheCopy) {
    const std::string sentence = " were kept. The file was changed on disk since then. Recover them?";
    struct Case {
        const char *what;
        std::function<void()> change;
        bool said;
    } cases[] = {
        {"unchanged", [] {}, false},
        {"rewritten", [this] { WriteFile(Tree("notes.txt"), "one, two\r\n"); }, true},
        {"removed", [this] { unlink(Tree("notes.txt").c_str()); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Tree("notes.txt"), "one\r\n");
        commandLine_ = "notes.txt";
        std::string copy = LeaveCopy("x", DeadProcess());
        c.change();
        StartSeen seen = StartAndAnswer(VK_ESCAPE);
        EXPECT_EQ(seen.box.text.find(sentence) != std::string::npos, c.said) << seen.box.text;
        unlink(copy.c_str());
    }
    // Recovered over a file another program rewrote since: Save asks before
    // it replaces that, No the default.
    WriteFile(Tree("notes.txt"), "one\r\n");
    LeaveCopy("x", DeadProcess());
    WriteFile(Tree("notes.txt"), "one, two\r\n");
    BoxSeen asked;
    RunAgain({[] { headless::Press(VK_RETURN); }, [] { Command(CMD_SAVE); },
              [&] {
                  asked = SeeBox();
                  headless::Press(VK_RETURN);
              }});
    EXPECT_NE(asked.text.find("was changed by another program"), std::string::npos) << asked.text;
    EXPECT_EQ(ReadFile(Tree("notes.txt")), "one, two\r\n");
}

TEST_F(RecoveryTest, AStartWithoutAFileOffersTheCopyOfADocumentWithoutAName) {
    commandLine_ = "";
    LeaveCopy("hello", DeadProcess());
    StartSeen seen = StartAndAnswer(VK_RETURN);
    EXPECT_EQ(seen.box.text.rfind("Unsaved changes to a document without a name from ", 0), 0u)
        << seen.box.text;
    EXPECT_EQ(seen.document.lines, Lines{"hello"});
    EXPECT_EQ(seen.document.modified, 1);
    EXPECT_EQ(seen.document.name, "(No-File)");
}

TEST_F(RecoveryTest, OpenOffersTheCopyToo) {
    WriteFile(Tree("notes.txt"), "one\r\n");
    commandLine_ = "notes.txt";
    LeaveCopy("x", DeadProcess());
    commandLine_ = "";
    BoxSeen box;
    Lines lines;
    std::vector<std::function<void()>> steps = OpenSteps("notes.txt");
    steps.push_back([&] {
        box = SeeBox();
        headless::Press(VK_RETURN);
    });
    steps.push_back([&] { lines = DocumentLines(); });
    RunAgain(steps);
    EXPECT_EQ(box.text.rfind("Unsaved changes to notes.txt from ", 0), 0u) << box.text;
    EXPECT_EQ(lines, Lines{"xone"});
}

// A copy kept by another running Tamsa Edit is not offered: that program
// still has the work; opening the file is warned about. A copy whose
// process runs another program is a copy left behind.
TEST_F(RecoveryTest, WhoKeepsTheCopyDecidesWhatIsAsked) {
    struct Case {
        const char *what;
        pid_t (*process)();
        WORD answer;
        const char *asks;  // the start of the box's text
        Lines lines;
        const char *name;
    } cases[] = {
        {"another Tamsa Edit, Cancel", LiveTwin, VK_ESCAPE, "notes.txt is being changed in", {""},
         "(No-File)"},
        {"another Tamsa Edit, OK", LiveTwin, VK_RETURN, "notes.txt is being changed in", {"one"},
         "notes.txt"},
        {"another program", LiveStranger, VK_RETURN, "Unsaved changes to notes.txt", {"xone"},
         "notes.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Tree("notes.txt"), "one\r\n");
        commandLine_ = "notes.txt";
        pid_t process = c.process();
        std::string copy = LeaveCopy("x", process);
        StartSeen seen = StartAndAnswer(c.answer);
        EndProcess(process);
        EXPECT_EQ(seen.box.text.rfind(c.asks, 0), 0u) << seen.box.text;
        if (c.process == LiveTwin) {
            EXPECT_EQ(seen.box.text, "notes.txt is being changed in another Tamsa Edit window "
                                     "(process " + std::to_string(process) + "). Open it anyway?");
        }
        EXPECT_EQ(seen.document.lines, c.lines);
        EXPECT_EQ(seen.document.name, c.name);
        unlink(copy.c_str());
    }
}

TEST_F(RecoveryTest, ACopyThatIsNotWholeIsNeverOffered) {
    WriteFile(Tree("notes.txt"), "one\r\n");
    commandLine_ = "notes.txt";
    std::string copy = LeaveCopy("x", DeadProcess());
    std::string bytes = ReadFile(copy);
    WriteFile(copy, bytes.substr(0, bytes.size() - 1));
    StartSeen seen = StartAndAnswer(VK_ESCAPE);
    EXPECT_FALSE(seen.box.shown) << seen.box.text;
    EXPECT_EQ(seen.document.lines, Lines{"one"});
}

}  // namespace
