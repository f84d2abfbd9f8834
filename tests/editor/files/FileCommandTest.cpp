// SPDX-License-Identifier: MIT
// The file commands through the real message loop: the save prompt on New,
// Open and closing with its three answers (and a Yes that could not save),
// the title after New, Open and Save As, reads and writes going to the
// file the dialog tested with the file's own line end, files Open refuses
// before the document is discarded, failed saves reported with the old
// file whole, Block Load after the caret's line and Block Save of the
// marked lines, and names as long as the file system allows.
//
// The file's identity after a save (mode, hard and symbolic links, a
// read-only directory) is the file layer's: SafeWriteTest.SavedFileKeepsItsIdentity
// in tests/platform/files. The commands add nothing to it: they write the
// path the dialog tested through the same layer.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "FileCommandTestSupport.h"
#include "editor/blocks/BlockTestSupport.h"
#include "editor/frame/FrameTestSupport.h"
#include "frame/Commands.h"
#include "text/LineList.h"
#include "win/testing/files.h"
#include "win/testing/memory.h"

namespace {

const uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
using Lines = std::vector<std::string>;

// Presses an answer in the message box on the screen.
void Answer(SHORT answer) {
    // The keys go to whatever is on top, so the message box must be up when this is called;
    // otherwise y or n would be typed into the document. IDCANCEL, like any value that is neither
    // IDYES nor IDNO, becomes Escape.
    if (answer == IDYES)
        headless::Type("y");
    else if (answer == IDNO)
        headless::Type("n");
    else
        headless::Press(VK_ESCAPE);
}

// --- the save prompt ------------------------------------------------------

enum Trigger { NEW, OPEN, CLOSE };

// The function has the same name as the enum and hides it in this scope, so the type has to be
// written "enum Trigger" wherever it is meant, as in the parameter here, in the case table and in
// the loops.
void Trigger(enum Trigger t) {
    if (t == NEW)
        Command(CMD_NEW);
    else if (t == OPEN)
        Command(CMD_OPEN);
    else
        headless::CloseButton();
}

// Each case opens FOO.TXT, types an x in front of "one", triggers the command and answers the
// prompt. Yes must leave "xone" in the file, No and Cancel the old bytes; only Cancel keeps the
// modified document in the window.
TEST_F(FileCommandTest, TheSavePromptBeforeNewOpenAndClosing) {
    struct Case {
        enum Trigger trigger;
        SHORT answer;
        Lines lines;  // afterwards, while the program runs
        std::string name;
    };
    // The table pairs the three triggers with the three answers. For closing with Yes or No the
    // lines and the name stay empty: no document is left to look at, and the loop goes on to the
    // next case before it would compare them.
    const std::vector<Case> cases = {
        {NEW, IDYES, {""}, "(No-File)"},
        {NEW, IDNO, {""}, "(No-File)"},
        {NEW, IDCANCEL, {"xone", "two"}, "FOO.TXT"},
        {OPEN, IDYES, {"bar"}, "BAR.TXT"},
        {OPEN, IDNO, {"bar"}, "BAR.TXT"},
        {OPEN, IDCANCEL, {"xone", "two"}, "FOO.TXT"},
        {CLOSE, IDYES, {}, ""},
        {CLOSE, IDNO, {}, ""},
        {CLOSE, IDCANCEL, {"xone", "two"}, "FOO.TXT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "trigger " << c.trigger << ", answer " << c.answer);
        // Both files are written anew for each case, because a Yes in an earlier case has already
        // changed FOO.TXT to "xone".
        WriteFile(Tree("FOO.TXT"), "one\r\ntwo\r\n");
        WriteFile(Tree("BAR.TXT"), "bar\r\n");
        BoxSeen box;
        std::vector<std::string> buttons;
        DocumentSeen after;
        // This starts as true and only the last step clears it. When the window closes, that step
        // does not run and the value stays true, so the step has to remain the last one in the
        // list.
        bool closed = true;
        std::vector<std::function<void()>> steps = OpenSteps("FOO.TXT");
        steps.push_back([] { headless::Type("x"); });
        steps.push_back([&] { Trigger(c.trigger); });
        steps.push_back([&] {
            box = SeeBox();
            // The labels can only be read while the box is up, so they are collected before the
            // answer takes it away.
            for (SHORT id : {IDYES, IDNO, IDCANCEL}) buttons.push_back(ItemText(ActiveBox(), id));
            Answer(c.answer);
        });
        // The Open dialog follows the prompt only when the answer lets the command go on. In the
        // other cases there is no dialog to take the name, and EnterName must not run.
        if (c.trigger == OPEN && c.answer != IDCANCEL)
            steps.push_back([] { EnterName("BAR.TXT"); });
        steps.push_back([&] {
            closed = false;
            after = SeeDocument();
        });
        RunAgain(steps);
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.text, "Save current changes: FOO.TXT");
        EXPECT_EQ(box.caption, "Edit");
        EXPECT_EQ(buttons, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
        EXPECT_EQ(ReadFile(Tree("FOO.TXT")),
                  c.answer == IDYES ? "xone\r\ntwo\r\n" : "one\r\ntwo\r\n");
        EXPECT_EQ(closed, c.trigger == CLOSE && c.answer != IDCANCEL);
        if (closed) continue;
        EXPECT_EQ(after.lines, c.lines);
        EXPECT_EQ(after.name, c.name);
        EXPECT_EQ(after.title, "Tamsa Edit - " + c.name);
        EXPECT_EQ(after.modified, c.answer == IDCANCEL ? 1 : 0);
    }
}

// Both ways to fail share one list of steps: prompt, Yes, a second box to dismiss, then a look at
// the document. Whatever the trigger, the command must stop there, since going on would lose text
// that is in no file.
TEST_F(FileCommandTest, AYesThatCouldNotSaveKeepsTheDocument) {
    // The save behind Yes: a Save As dialog cancelled (no name yet), or a
    // write that fails (a full disk) and is reported.
    for (bool named : {false, true}) {
        for (enum Trigger trigger : {NEW, OPEN, CLOSE}) {
            SCOPED_TRACE(testing::Message() << (named ? "failed write" : "cancelled dialog")
                                            << ", trigger " << trigger);
            WriteFile(Tree("FOO.TXT"), "one\r\n");
            BoxSeen prompt, report;
            DocumentSeen after;
            std::vector<std::function<void()>> steps;
            if (named) steps = OpenSteps("FOO.TXT");
            steps.push_back([] { headless::Type("x"); });
            steps.push_back([&] {
                // The failure is switched on only after the file has been opened and typed into,
                // and before the command that leads to the save. The last step resets it, so that
                // it does not reach into the next case.
                if (named) FilesTestFailWritesAfter(0);
                Trigger(trigger);
            });
            steps.push_back([&] {
                prompt = SeeBox();
                Answer(IDYES);
            });
            steps.push_back([&] {
                // In the unnamed case this box is the Save As dialog and not a message, so its
                // text and caption are compared only when the document has a name.
                report = SeeBox();
                headless::Press(named ? VK_RETURN : VK_ESCAPE);  // the report, or the dialog
            });
            steps.push_back([&] {
                FilesTestReset();
                after = SeeDocument();
            });
            RunAgain(steps);
            std::string name = named ? "FOO.TXT" : "(No-File)";
            EXPECT_EQ(prompt.text, "Save current changes: " + name);
            if (named) {
                EXPECT_EQ(report.text,
                          "Could not save:  " + Tree("FOO.TXT") + " (the disk is full)");
                EXPECT_EQ(report.caption, "Edit");
            }
            // The x goes in front of "one" in the opened file and stands alone in the empty
            // document. Had the window closed, the last step would not have run and the lines seen
            // would be empty, so this also fails for a close that went ahead.
            EXPECT_EQ(after.lines, (named ? Lines{"xone"} : Lines{"x"})) << "the window stays";
            EXPECT_EQ(after.name, name);
            EXPECT_EQ(after.modified, 1);
            // The file keeps its bytes in both variants: it was never opened in the first, and in
            // the second the failed write must not have touched it.
            EXPECT_EQ(ReadFile(Tree("FOO.TXT")), "one\r\n");
        }
    }
}

// --- the title and the file the dialog tested -------------------------------

TEST_F(FileCommandTest, TheTitleAfterNewOpenAndSaveAs) {
    WriteFile(Tree("docs/THREE.TXT"), "1\r\n2\r\n3\r\n");
    DocumentSeen start, opened, savedAs, savedAgain, renewed;
    std::string barAfterSaveAs;
    bool openedAtOne = false, renewedAtOne = false;
    std::vector<std::function<void()>> steps = {[&] {
        start = SeeDocument();
        // With the caret away from column 1, the "C:   1" looked for after the opening can only
        // come from the caret being sent home and the display being redrawn.
        for (int i = 0; i < 3; i++) headless::Press(VK_RIGHT);  // the caret moves, nothing changes
        Command(CMD_OPEN);
    }};
    // The name is typed without an extension. The title THREE.TXT seen later shows that the dialog
    // adds .TXT, and BAR becomes BAR.TXT in the same way at Save As.
    steps.push_back([] { EnterName("docs/THREE"); });
    steps.push_back([&] {
        opened = SeeDocument();
        openedAtOne =
            WindowShowsText(editor.frame.positionWindow, 0, 0, "L:    1 C:   1", kBlack, kWhite);
        opened.currentIndex =
            static_cast<SHORT>(opened.currentIndex * 1000 + editor.view.caretColumn);
        Command(CMD_SAVE_AS);
    });
    steps.push_back([] { EnterName("BAR"); });
    steps.push_back([&] {
        savedAs = SeeDocument();
        // BAR.TXT is read here, before the x is typed, because the Save at the end of this step
        // overwrites it. The two contents tell the Save As from the Save that follows it.
        barAfterSaveAs = ReadFile(Tree("BAR.TXT"));
        headless::Type("x");
        Command(CMD_SAVE);  // named now: no dialog
    });
    steps.push_back([&] {
        savedAgain = SeeDocument();
        Command(CMD_NEW);
    });
    steps.push_back([&] {
        renewed = SeeDocument();
        renewedAtOne =
            WindowShowsText(editor.frame.positionWindow, 0, 0, "L:    1 C:   1", kBlack, kWhite);
    });
    RunEditor(steps);
    EXPECT_EQ(start.title, "Tamsa Edit - (No-File)");
    EXPECT_EQ(opened.title, "Tamsa Edit - THREE.TXT");
    EXPECT_EQ(opened.lines, (Lines{"1", "2", "3"}));
    EXPECT_EQ(opened.lineCount, 3);
    EXPECT_EQ(opened.currentIndex, 0) << "the caret at line 1, column 1";
    EXPECT_EQ(opened.modified, 0);
    EXPECT_TRUE(openedAtOne) << "the position display follows the caret home";
    EXPECT_EQ(savedAs.title, "Tamsa Edit - BAR.TXT");
    EXPECT_EQ(barAfterSaveAs, "1\r\n2\r\n3\r\n");
    EXPECT_EQ(savedAs.modified, 0);
    EXPECT_EQ(savedAgain.modified, 0);
    EXPECT_EQ(ReadFile(Tree("BAR.TXT")), "x1\r\n2\r\n3\r\n");
    // The x went to BAR.TXT only: after Save As the document belongs to the new file, and the one
    // it was opened from keeps its bytes.
    EXPECT_EQ(ReadFile(Tree("docs/THREE.TXT")), "1\r\n2\r\n3\r\n");
    EXPECT_EQ(renewed.title, "Tamsa Edit - (No-File)");
    EXPECT_EQ(renewed.lines, Lines{""});
    EXPECT_EQ(renewed.modified, 0);
    EXPECT_TRUE(renewedAtOne);
}

TEST_F(FileCommandTest, SavesGoToTheFileTheDialogTestedWithTheFilesLineEnds) {
    struct Case {
        const char *name;
        std::string typed, path, bytes, saved;
    };
    // The x typed at the start shows that the file was written, the other bytes that its line ends
    // were kept. "a\nb" gains an LF after its last line. In the last case the CR LF pairs decide,
    // so the lone LF is a byte within the first line and comes back unchanged.
    const std::vector<Case> cases = {
        {"CR LF lines typed with a directory", "docs/GUIDE", "docs/GUIDE.TXT", "a\r\nb\r\n",
         "xa\r\nb\r\n"},
        {"LF lines", "src/main.c", "src/main.c", "int\nmain;\n", "xint\nmain;\n"},
        {"a last line without a line end", "src/tail.c", "src/tail.c", "a\nb", "xa\nb\n"},
        {"an LF inside CR LF lines", "mixed.txt", "mixed.txt", "a\nb\r\nc\r\n", "xa\nb\r\nc\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has left the current directory elsewhere, and the names typed here are
        // relative, so each case starts again from the tree's own directory.
        ASSERT_EQ(chdir(Tree().c_str()), 0);
        WriteFile(Tree(c.path), c.bytes);
        std::vector<std::function<void()>> steps = OpenSteps(c.typed);
        // The Open dialog moves the current directory away, then is cancelled.
        steps.push_back([] { Command(CMD_OPEN); });
        // Entering ".." moves the dialog up one directory and leaves it open; Escape then cancels
        // it, but the current directory has moved. From here on, a Save that used the bare file
        // name would write to another place than the file that was opened.
        steps.push_back([] { EnterName(".."); });
        steps.push_back([] { headless::Press(VK_ESCAPE); });
        steps.push_back([] {
            headless::Type("x");
            Command(CMD_SAVE);
        });
        RunAgain(steps);
        EXPECT_EQ(ReadFile(Tree(c.path)), c.saved);
        std::string bare = c.path.substr(c.path.rfind('/') + 1);
        // These two checks look for a stray copy where a bare name could have landed: the
        // directory above the tree and the tree itself. For mixed.txt, which lies in the tree, the
        // bare name is the path, so there the saved bytes are expected.
        EXPECT_EQ(ReadFile(base_ + "/" + bare), "<missing>") << "written where the directory moved";
        EXPECT_EQ(ReadFile(Tree(bare)), bare == c.path ? c.saved : "<missing>");
    }
}

// Lines pasted or typed into a document of LF lines that LF ends would
// change are saved with CR LF ends, once told; a CR LF pair inside a line
// fits no line end, and the save is refused, naming the line.
TEST_F(FileCommandTest, LinesThatLfEndsWouldChangeAreSavedWithCrLfOrRefused) {
    struct Case {
        const char *name;
        std::string pasted;  // another program's text, pasted above line "a"
        bool joinFirstTwo;   // the first pasted line joined to the second
        std::string report, saved;
    };
    const std::string why =
        " (a line holds an LF or ends in a CR, which LF line ends would change)";
    // The paste splits its text at CR LF. "x\r\r\n" gives the line "x\r", which an LF end would
    // turn into a CR LF pair; "x\ny\r\n" gives one line that LF ends would split in two. The third
    // text gives "x\r" and "\ny", and only joining them puts a CR LF pair inside a line.
    const std::vector<Case> cases = {
        {"a line ending in CR", "x\r\r\n", false,
         "Saved with CR LF line ends:  " + Tree("LF.TXT") + why, "x\r\r\na\r\nb\r\n"},
        {"a line holding an LF", "x\ny\r\n", false,
         "Saved with CR LF line ends:  " + Tree("LF.TXT") + why, "x\ny\r\na\r\nb\r\n"},
        {"a line holding a CR LF pair", "x\r\r\n\ny\r\n", true,
         "Could not save:  " + Tree("LF.TXT") +
             " (line 1 holds a CR followed by an LF, which would end the line there; delete "
             "one of the two)",
         "a\nb\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Tree("LF.TXT"), "a\nb\n");
        BoxSeen report, again;
        DocumentSeen after;
        std::vector<std::function<void()>> steps = OpenSteps("LF.TXT");
        steps.push_back([&] {
            block_test::PutClipboardBytes(c.pasted);
            Command(CMD_PASTE);
        });
        steps.push_back([&] {
            // The block has to be deselected first, or the later Delete would remove the pasted
            // lines. Ctrl+Home and End then put the caret after "x\r", and Delete pulls up the
            // next line to make "x\r\ny".
            if (c.joinFirstTwo) {
                headless::Press(VK_DELETE, {VK_SHIFT});  // the pasted block deselected
                headless::Press(VK_HOME, {VK_CONTROL});
                headless::Press(VK_END);
                headless::Press(VK_DELETE);
            }
            Command(CMD_SAVE);
        });
        steps.push_back([&] {
            report = SeeBox();
            headless::Press(VK_RETURN);
        });
        steps.push_back([&] {
            after = SeeDocument();
            // After a save with CR LF ends the document keeps those ends, so the second save has
            // nothing to report. A refused save has changed nothing, so the same box must come up
            // again.
            Command(CMD_SAVE);  // a second save tells nothing new
        });
        steps.push_back([&] {
            again = SeeBox();
            // Return is pressed only when a box is up; without one it would go to the document.
            if (again.shown) headless::Press(VK_RETURN);
        });
        RunAgain(steps);
        EXPECT_EQ(report.text, c.report);
        EXPECT_EQ(ReadFile(Tree("LF.TXT")), c.saved);
        // joinFirstTwo marks the refused case: the document is still modified and the file still
        // holds "a\nb\n". In the other two cases the report comes with a save that was done, so
        // the flag is 0.
        EXPECT_EQ(after.modified, c.joinFirstTwo ? 1 : 0);
        EXPECT_EQ(again.shown, c.joinFirstTwo);
    }
}

// --- files that cannot be read or written ------------------------------------

TEST_F(FileCommandTest, OpenRefusesAFileItCannotReadWholeAndKeepsTheDocument) {
    std::string manyLines;  // one more than the handles can hold
    // Each CR LF is an empty line, so this makes 32,767 lines, one above the 32,766 that the tests
    // below open successfully.
    for (int i = 0; i < 32767; i++) manyLines += "\r\n";
    WriteFile(Tree("NUL.TXT"), std::string("a\0b\r\n", 5));
    WriteFile(Tree("MANY.TXT"), manyLines);
    WriteFile(Tree("LONG.TXT"), std::string(32768, 'x') + "\r\n");
    struct Case {
        const char *name;
        std::string typed, report, caption;  // the report up to the path
    };
    const std::vector<Case> cases = {
        {"NUL bytes", "NUL.TXT", "Not a text file (it holds NUL bytes):  " + Tree("NUL.TXT"),
         "Edit"},
        {"a line longer than a line can be", "LONG.TXT",
         "A line is too long to be read:  " + Tree("LONG.TXT"), "Edit"},
        {"more lines than a document holds", "MANY.TXT",
         "Too many lines for one document:  " + Tree("MANY.TXT"), "Edit"},
        // Found by the dialog, but its reading fails.
        {"a read that fails", "/proc/self/mem", "Could not read:  /proc/", "Edit"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Tree("FOO.TXT"), "one\r\ntwo\r\n");
        BoxSeen report;
        DocumentSeen after;
        std::vector<std::function<void()>> steps = OpenSteps("FOO.TXT");
        steps.push_back([] { Command(CMD_OPEN); });
        steps.push_back([&] { EnterName(c.typed); });
        steps.push_back([&] {
            report = SeeBox();
            headless::Press(VK_RETURN);
        });
        steps.push_back([&] {
            after = SeeDocument();
            // Typing and saving after the refusal shows that the document is still tied to FOO.TXT
            // and that its caret is where it was, at the start: the file must then hold "xone".
            headless::Type("x");
            Command(CMD_SAVE);
        });
        RunAgain(steps);
        // Only as much of the report as the table gives is compared. The failing read needs this:
        // /proc/self stands for a directory named after the running process, so the path after
        // "/proc/" can differ from run to run.
        EXPECT_EQ(report.text.substr(0, c.report.size()), c.report);
        EXPECT_EQ(report.caption, c.caption);
        EXPECT_EQ(after.lines, (Lines{"one", "two"}));
        EXPECT_EQ(after.name, "FOO.TXT");
        EXPECT_EQ(after.title, "Tamsa Edit - FOO.TXT");
        EXPECT_EQ(after.modified, 0);
        EXPECT_EQ(after.lineCount, 2);
        EXPECT_EQ(ReadFile(Tree("FOO.TXT")), "xone\r\ntwo\r\n")
            << "a later Save writes the kept file";
    }
    EXPECT_EQ(ReadFile(Tree("NUL.TXT")), std::string("a\0b\r\n", 5));
}

TEST_F(FileCommandTest, TheLargestFileOpensOverTheLargestDocument) {
    // 32,766 lines: two handles a line, the sentinels and the reading buffer
    // fill the 65,535 handles.
    std::string lines;
    // At two handles a line, 32,766 lines take 65,532 of the 65,535 handles and leave three for
    // the rest. One line more would need two handles that are not there.
    for (int i = 0; i < 32766; i++) lines += "\r\n";
    WriteFile(Tree("BIG.TXT"), lines);
    WriteFile(Tree("BIG2.TXT"), lines);
    SHORT first = 0, second = 0;
    bool reported = true;
    std::vector<std::function<void()>> steps = OpenSteps("BIG.TXT");
    steps.push_back([&] {
        first = editor.document.lineCount;
        // The second file needs as many handles as the first, and both together would need about
        // twice what there is. It can only be read after the first document's lines have been
        // given back, which is what this Open puts to the test.
        Command(CMD_OPEN);
    });
    steps.push_back([] { EnterName("BIG2.TXT"); });
    steps.push_back([&] {
        second = editor.document.lineCount;
        reported = ActiveBox() != 0;
    });
    RunEditor(steps);
    EXPECT_EQ(first, 32766);
    EXPECT_EQ(second, 32766);
    EXPECT_FALSE(reported);
    EXPECT_STREQ(editor.file.fileName, "BIG2.TXT");
}

// The largest document's lines, its ends and a line on the clipboard hold
// every handle: the document is still saved, with nothing reported.
TEST_F(FileCommandTest, TheLargestDocumentIsSavedWhileTheClipboardHoldsALine) {
    std::string lines;
    for (int i = 0; i < 32766; i++) lines += "\r\n";
    WriteFile(Tree("BIG.TXT"), lines);
    // Both results start at the value that fails, so a last step that did not run cannot pass for
    // a quiet save.
    bool reported = true;
    SHORT modified = 1;
    std::vector<std::function<void()>> steps = OpenSteps("BIG.TXT");
    steps.push_back([] {
        headless::Type("x");
        // Shift+Down marks the first line, and the copy of it on the clipboard takes up handles
        // that the save might have wanted. The copy changes no text, so the file expected is the
        // old one with an x in front.
        headless::Press(VK_DOWN, {VK_SHIFT});
        Command(CMD_COPY);
        Command(CMD_SAVE);
    });
    steps.push_back([&] {
        reported = ActiveBox() != 0;
        if (reported) headless::Press(VK_RETURN);
        modified = editor.document.modified;
    });
    RunEditor(steps);
    EXPECT_FALSE(reported);
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(ReadFile(Tree("BIG.TXT")), "x" + lines);
}

TEST_F(FileCommandTest, AFileReadOnlyInPartIsKeptWithoutItsName) {
    // The examination passes; memory then runs out part way through the
    // reading (allocations refused that no examination can foresee). The
    // file's first line holds a lone LF, which turns the one pass that
    // reads a file before the document goes back at once, so the file is
    // examined and read after the reset.
    std::string lines = "\n";
    // The lone LF belongs to the first line, which the first CR LF ends, so the file has 3,000
    // lines and not 3,001.
    for (int i = 0; i < 3000; i++) lines += "\r\n";
    WriteFile(Tree("MANY.TXT"), lines);
    BoxSeen report;
    DocumentSeen after;
    size_t listed = 0;
    bool saveAsked = false;
    std::vector<std::function<void()>> steps = {
        [] { Command(CMD_OPEN); },
        [] {
            // The limit is set when the dialog is already up, so the allocations made to show it
            // are not counted. The next step lifts it with -1 before it looks at the report.
            MemoryTestFailAllocationsAfter(2000);
            EnterName("MANY.TXT");
        },
        [&] {
            MemoryTestFailAllocationsAfter(-1);
            report = SeeBox();
            headless::Press(VK_RETURN);
        },
        [&] {
            after = SeeDocument();
            listed = after.lines.size();
            Command(CMD_SAVE);
        },
        [&] {
            // Item 16 is the field in which the dialog offers a name. Save must come up with this
            // dialog: if the document had kept the name MANY.TXT, Save would replace the whole
            // file with the part that was read.
            saveAsked = ActiveBox() != 0 && ItemText(ActiveBox(), 16) == "(No-File)";
            headless::Press(VK_ESCAPE);
        },
    };
    RunEditor(steps);
    EXPECT_EQ(report.text, "Out of Memory");
    EXPECT_EQ(report.caption, "Tamsa Edit - FileRead()");
    // The bounds are wide on purpose, as not every allocation goes to a line: above 500 the
    // reading was well under way, and below 3,000 it stopped before the end.
    EXPECT_GT(listed, 500u);
    EXPECT_LT(listed, 3000u);
    EXPECT_EQ(after.lineCount, static_cast<SHORT>(listed));
    EXPECT_EQ(after.name, "(No-File)");
    EXPECT_EQ(after.title, "Tamsa Edit - (No-File)");
    EXPECT_TRUE(saveAsked) << "Save asks for a name instead of writing the file";
    EXPECT_EQ(ReadFile(Tree("MANY.TXT")), lines);
}

TEST_F(FileCommandTest, AFailedSaveIsReportedWithTheOldFileWholeAndTheDocumentModified) {
    struct Case {
        const char *name;
        // A plain function pointer takes only lambdas that capture nothing, so an injection cannot
        // depend on the test's local variables.
        void (*inject)();
        std::string saveAs;  // a name for Save As; "" for Save
        std::string reported;
    };
    const std::vector<Case> cases = {
        {"a full disk", [] { FilesTestFailWritesAfter(100); }, "", "FOO.TXT (the disk is full)"},
        {"a failed replace", [] { FilesTestFailRename(true); }, "",
         "FOO.TXT (an input/output error)"},
        // Save As through a link to a device that is always full.
        {"a full device", [] {}, "full.dev", "full.dev (the disk is full)"},
        // A new name the save could not write leaves no file behind.
        {"a full disk, Save As a new name", [] { FilesTestFailWritesAfter(100); }, "NEW.TXT",
         "NEW.TXT (the disk is full)"},
    };
    // Every write to /dev/full fails for want of space, so the case that saves through this link
    // needs no injected failure.
    ASSERT_EQ(symlink("/dev/full", Tree("full.dev").c_str()), 0);
    std::string old = "old line\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Tree("FOO.TXT"), old);
        BoxSeen report;
        DocumentSeen after;
        std::vector<std::function<void()>> steps = OpenSteps("FOO.TXT");
        steps.push_back([&] {
            // Twenty times twenty characters make 400, well past the 100 at which the writes are
            // made to fail and far longer than the ten bytes of the old file. A save written
            // straight over FOO.TXT would therefore leave its traces there.
            for (int i = 0; i < 20; i++) headless::Type("longer than the old ");
            c.inject();
            Command(c.saveAs.empty() ? CMD_SAVE : CMD_SAVE_AS);
        });
        // Save As adds a step for its dialog, and the link adds one more for the question about
        // replacing it. NEW.TXT does not exist, so no question comes up and an extra "y" would go
        // astray.
        if (!c.saveAs.empty()) {
            steps.push_back([&] { EnterName(c.saveAs); });
            if (c.saveAs == "full.dev")
                steps.push_back([] { headless::Type("y"); });  // replace the device's link: Yes
        }
        steps.push_back([&] {
            report = SeeBox();
            headless::Press(VK_RETURN);
        });
        steps.push_back([&] {
            FilesTestReset();
            after = SeeDocument();
        });
        RunAgain(steps);
        // Tree puts the directory in front of whatever it is given, so the table can hold the file
        // name and the reason as one string.
        EXPECT_EQ(report.text, "Could not save:  " + Tree(c.reported));
        EXPECT_EQ(report.caption, "Edit");
        EXPECT_EQ(after.modified, 1);
        EXPECT_EQ(after.name, "FOO.TXT") << "a failed Save As keeps the document's name";
        EXPECT_EQ(after.title, "Tamsa Edit - FOO.TXT");
        EXPECT_EQ(ReadFile(Tree("FOO.TXT")), old);
        EXPECT_EQ(ReadFile(Tree("NEW.TXT")), "<missing>");
    }
}

TEST_F(FileCommandTest, SavingAReadOnlyFileIsReportedWithTheFileWhole) {
    WriteFile(Tree("FOO.TXT"), "one\r\n");  // root's; others may read it, not write it
    std::string reportText;
    // The superuser may write a file whatever its mode, so the run has to give up that identity
    // for the save to be refused. The lambda sums up its checks in one bool; true comes back as
    // outcome 0, and kCouldNotDrop stands for an identity that could not be changed.
    int outcome = RunUnprivileged([&] {
        BoxSeen report;
        DocumentSeen after;
        std::vector<std::function<void()>> steps = OpenSteps("FOO.TXT");
        steps.push_back([] {
            headless::Type("x");
            Command(CMD_SAVE);
        });
        steps.push_back([&] {
            report = SeeBox();
            headless::Press(VK_RETURN);
        });
        steps.push_back([&] { after = SeeDocument(); });
        RunEditor(steps);
        return report.text == "Could not save:  " + Tree("FOO.TXT") + " (permission denied)" &&
               after.modified == 1 && after.lines == Lines{"xone"};
    });
    ASSERT_NE(outcome, kCouldNotDrop) << "could not take an unprivileged identity";
    EXPECT_EQ(outcome, 0) << "the read-only file was not reported as it should be";
    EXPECT_EQ(ReadFile(Tree("FOO.TXT")), "one\r\n");
}

// --- Block Load and Block Save -------------------------------------------------

TEST_F(FileCommandTest, BlockLoadInsertsAfterTheCaretsLine) {
    WriteFile(Tree("TWO.TXT"), "a\r\nb\r\n");
    struct Case {
        const char *name;
        std::string document;
        int downs;  // caret presses down before Block Load
        Lines lines;
        SHORT index;
        bool cutLast = false;  // the last line cut first, the caret left on the row after
    };
    // The index expected is that of the caret's line after the load. It stays the same because the
    // lines go in below it: with one press down the caret is on "2", index 1, and "a" and "b"
    // become indexes 2 and 3.
    const std::vector<Case> cases = {
        {"the second of four lines", "1\r\n2\r\n3\r\n4\r\n", 1, {"1", "2", "a", "b", "3", "4"}, 1},
        {"the last line", "1\r\n2\r\n3\r\n4\r\n", 3, {"1", "2", "3", "4", "a", "b"}, 3},
        {"a one-line document", "1\r\n", 0, {"1", "a", "b"}, 0},
        {"a document with no lines", "", 0, {"a", "b"}, 0},
        // The lines go at the end, and the caret, on no line, is given the first.
        {"the row after the last line", "1\r\n2\r\n3\r\n", 2, {"1", "2", "a", "b"}, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Tree("DOC.TXT"), c.document);
        DocumentSeen after;
        std::string current;
        std::vector<std::function<void()>> steps = OpenSteps("DOC.TXT");
        steps.push_back([&] {
            for (int i = 0; i < c.downs; i++) headless::Press(VK_DOWN);
            // Two presses down put the caret on "3"; Shift+Down marks that line and moves past it,
            // and Delete removes it. This leaves "1" and "2" with the caret on the tail node,
            // which the next step checks before the load relies on it.
            if (c.cutLast) {
                headless::Press(VK_DOWN, {VK_SHIFT});
                headless::Press(VK_DELETE);
            }
        });
        steps.push_back([&] {
            if (c.cutLast) {
                EXPECT_EQ(editor.document.currentLine, editor.document.tailNode);
            }
            Command(CMD_BLOCK_LOAD);
        });
        steps.push_back([] { EnterName("TWO"); });
        steps.push_back([&] {
            after = SeeDocument();
            // The text is copied into a string while the line is locked, and each lock is paired
            // with an unlock of the same line.
            char *text = LockLineText(editor.document.currentLine);
            current = text;
            UnlockLineText(editor.document.currentLine);
            Command(CMD_SAVE);
        });
        RunAgain(steps);
        EXPECT_EQ(after.lines, c.lines);
        EXPECT_EQ(after.lineCount, static_cast<SHORT>(c.lines.size()));
        EXPECT_EQ(after.currentIndex, c.index);
        EXPECT_EQ(current, c.lines[c.index]) << "the cursor agrees with its index";
        EXPECT_EQ(after.modified, 1);
        EXPECT_EQ(after.name, "DOC.TXT");
        EXPECT_EQ(after.title, "Tamsa Edit - DOC.TXT");
        std::string saved;
        for (const std::string &line : c.lines) saved += line + "\r\n";
        EXPECT_EQ(ReadFile(Tree("DOC.TXT")), saved) << "Save still writes the document's own file";
        EXPECT_EQ(ReadFile(Tree("TWO.TXT")), "a\r\nb\r\n");
    }
}

TEST_F(FileCommandTest, ABlockLoadReadOnlyInPartKeepsItsLinesAsOneStep) {
    // Memory runs out part way through the reading: the lines read stay,
    // after the caret's line, and the box that says so is shown (and the
    // window behind it painted) over a list its count and cursor agree with.
    std::string lines;
    for (int i = 0; i < 3000; i++) lines += "x\r\n";
    WriteFile(Tree("MANY.TXT"), lines);
    WriteFile(Tree("DOC.TXT"), "1\r\n2\r\n");
    BoxSeen report;
    DocumentSeen during, after, undone;
    std::string current, atCursorDuring;
    std::vector<std::function<void()>> steps = OpenSteps("DOC.TXT");
    steps.push_back([] { Command(CMD_BLOCK_LOAD); });
    steps.push_back([] {
        // The limit starts only now, with DOC.TXT open and the dialog up, so that it runs out
        // during the reading of MANY.TXT.
        MemoryTestFailAllocationsAfter(2000);
        EnterName("MANY");
    });
    steps.push_back([&] {
        MemoryTestFailAllocationsAfter(-1);
        // All of this is read before Return dismisses the box, because the list, its count and its
        // cursor must agree already while the message is up and the window can be painted.
        report = SeeBox();
        during = SeeDocument();
        atCursorDuring = LockLineText(editor.document.currentLine);
        UnlockLineText(editor.document.currentLine);
        headless::Press(VK_RETURN);
    });
    steps.push_back([&] {
        after = SeeDocument();
        current = LockLineText(editor.document.currentLine);
        UnlockLineText(editor.document.currentLine);
        // A single Undo has to take out all the lines that were loaded, however many the reading
        // got to.
        Command(CMD_UNDO);
    });
    steps.push_back([&] { undone = SeeDocument(); });
    RunAgain(steps);
    EXPECT_EQ(report.text, "Out of Memory");
    EXPECT_EQ(report.caption, "Tamsa Edit - FileRead()");
    // The two lines of DOC.TXT are taken off to get the number read. That number is not known
    // beforehand, so the expected list is built from it: "1", that many "x" lines, then "2".
    size_t read = after.lines.size() - 2;
    EXPECT_GT(read, 500u);
    EXPECT_LT(read, 3000u);
    EXPECT_EQ(during.lineCount, static_cast<SHORT>(during.lines.size()));
    // This has to be an ASSERT, as the next line uses the index to reach into the list, and a
    // negative one would become a huge size_t.
    ASSERT_GE(during.currentIndex, 0);
    EXPECT_EQ(atCursorDuring, during.lines[size_t(during.currentIndex)]);
    Lines expected = {"1"};
    expected.insert(expected.end(), read, "x");
    expected.push_back("2");
    EXPECT_EQ(after.lines, expected);
    EXPECT_EQ(after.lineCount, static_cast<SHORT>(expected.size()));
    EXPECT_EQ(after.currentIndex, 0);
    EXPECT_EQ(current, "1") << "the caret keeps its line";
    EXPECT_EQ(after.name, "DOC.TXT") << "the document keeps its name";
    EXPECT_EQ(undone.lines, (Lines{"1", "2"}));
    EXPECT_EQ(undone.lineCount, 2);
}

TEST_F(FileCommandTest, BlockLoadOfARefusedOrCancelledFileInsertsNothing) {
    WriteFile(Tree("DOC.TXT"), "1\r\n2\r\n");
    WriteFile(Tree("NUL.TXT"), std::string("\0\r\n", 3));
    // A cancelled dialog ends the command without a box, so only the refused file gets the step
    // that reads and dismisses a report.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "NUL bytes");
        BoxSeen report;
        DocumentSeen after;
        std::vector<std::function<void()>> steps = OpenSteps("DOC.TXT");
        steps.push_back([] { Command(CMD_BLOCK_LOAD); });
        if (cancel) {
            steps.push_back([] { headless::Press(VK_ESCAPE); });
        } else {
            steps.push_back([] { EnterName("NUL.TXT"); });
            steps.push_back([&] {
                report = SeeBox();
                headless::Press(VK_RETURN);
            });
        }
        steps.push_back([&] { after = SeeDocument(); });
        RunAgain(steps);
        EXPECT_EQ(after.lines, (Lines{"1", "2"}));
        EXPECT_EQ(after.lineCount, 2);
        EXPECT_EQ(after.name, "DOC.TXT");
        EXPECT_EQ(after.modified, 0) << "nothing was inserted";
        if (!cancel) {
            EXPECT_EQ(report.text, "Not a text file (it holds NUL bytes):  " + Tree("NUL.TXT"));
        }
    }
}

// A document of 32,700 lines leaves handles for 66 more. The file whose
// first CR LF pair comes after a kilobyte of LF-ended bytes is one line.
TEST_F(FileCommandTest, BlockLoadTakesWhatTheHandlesLeftRoomForAndNoMore) {
    std::string big;
    for (int i = 0; i < 32700; i++) big += "\r\n";
    WriteFile(Tree("BIG.TXT"), big);
    std::string fits, tooMany;
    // 32,766 less the 32,700 lines already there leaves 66. The file of 66 lines fills the
    // document exactly, and the one with a single line more must be refused as a whole, with no
    // line added.
    for (int i = 0; i < 66; i++) fits += "f\r\n";
    tooMany = fits + "g\r\n";
    WriteFile(Tree("FITS.TXT"), fits);
    WriteFile(Tree("TOOMANY.TXT"), tooMany);
    std::string lateCrLf;
    // If each LF were counted as a line end, these 1,200 bytes would make 600 lines and the file
    // would be refused for want of room. The CR LF at the end makes them one line, so the count
    // has to wait until the kind of line end is known.
    for (int i = 0; i < 600; i++) lateCrLf += "x\n";
    WriteFile(Tree("LATE.TXT"), lateCrLf + "\r\n");
    struct Case {
        const char *typed;
        SHORT added;
        std::string report;
    };
    const std::vector<Case> cases = {
        {"TOOMANY.TXT", 0, "Too many lines for one document:  " + Tree("TOOMANY.TXT")},
        {"LATE.TXT", 1, ""},
        {"FITS.TXT", 66, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        BoxSeen report;
        DocumentSeen after;
        std::string second;
        std::vector<std::function<void()>> steps = OpenSteps("BIG.TXT");
        steps.push_back([] { Command(CMD_BLOCK_LOAD); });
        steps.push_back([&] { EnterName(c.typed); });
        steps.push_back([&] {
            report = SeeBox();
            if (report.shown) headless::Press(VK_RETURN);
        });
        steps.push_back([&] {
            after = SeeDocument();
            // The caret stays on the first line, so the node after it is the first line loaded.
            // Only for LATE.TXT is its text compared, to show that all 600 LF bytes are inside
            // that one line.
            char *text = LockLineText(NodeAfter(editor.document.currentLine));
            second = text;
            UnlockLineText(NodeAfter(editor.document.currentLine));
        });
        RunAgain(steps);
        EXPECT_EQ(report.text, c.report);
        EXPECT_EQ(after.lineCount, 32700 + c.added);
        EXPECT_EQ(after.lines.size(), size_t(32700 + c.added));
        if (c.added == 1) {
            EXPECT_EQ(second, lateCrLf);
        }
    }
}

TEST_F(FileCommandTest, BlockSaveWritesExactlyTheMarkedLines) {
    struct Case {
        const char *name;
        std::string document;
        int downs, marks;  // caret presses down, then Shift+Down presses
        std::string written;
    };
    const std::string five = "1\r\n2\r\n3\r\n4\r\n5\r\n";
    const std::vector<Case> cases = {
        {"from the first line", five, 0, 2, "1\r\n2\r\n"},
        {"to the last line", five, 3, 2, "4\r\n5\r\n"},
        {"the whole document", five, 0, 5, five},
        {"from a document of LF lines", "1\n2\n3\n", 1, 1, "2\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Tree("FIVE.TXT"), c.document);
        DocumentSeen before, after;
        HANDLE first = 0, last = 0;
        std::string initial;
        bool same = false;
        std::vector<std::function<void()>> steps = OpenSteps("FIVE.TXT");
        steps.push_back([&] {
            for (int i = 0; i < c.downs; i++) headless::Press(VK_DOWN);
            for (int i = 0; i < c.marks; i++) headless::Press(VK_DOWN, {VK_SHIFT});
        });
        steps.push_back([&] {
            before = SeeDocument();
            first = editor.block.blockFirst;
            last = editor.block.blockLast;
            Command(CMD_BLOCK_SAVE);
        });
        steps.push_back([&] {
            // The name offered has to be read before EnterName puts BLOCK in its place.
            initial = ItemText(ActiveBox(), 16);
            EnterName("BLOCK");
        });
        steps.push_back([&] {
            after = SeeDocument();
            // The handles of the first and last marked line are compared, not their text, so a
            // block that had moved to other lines of the same content would be noticed.
            same = editor.block.blockMarked && editor.block.blockFirst == first &&
                   editor.block.blockLast == last;
        });
        RunAgain(steps);
        EXPECT_EQ(initial, "FIVE.TXT") << "the document's name is offered first";
        EXPECT_EQ(ReadFile(Tree("BLOCK.TXT")), c.written);
        EXPECT_EQ(ReadFile(Tree("FIVE.TXT")), c.document);
        EXPECT_TRUE(same) << "the block is unchanged";
        EXPECT_EQ(after.lines, before.lines);
        EXPECT_EQ(after.currentIndex, before.currentIndex);
        EXPECT_EQ(after.name, "FIVE.TXT");
        EXPECT_EQ(after.title, "Tamsa Edit - FIVE.TXT");
        EXPECT_EQ(after.modified, 0);
        // The file is removed so that the next case again saves under a name that does not exist
        // and is not asked about replacing it.
        ASSERT_EQ(unlink(Tree("BLOCK.TXT").c_str()), 0);
    }
}

// --- long names ----------------------------------------------------------------

TEST_F(FileCommandTest, NamesAndPathsAsLongAsTheFileSystemAllowsAreNeverCut) {
    // A file name of the longest a directory entry holds, at the end of a
    // path of the longest the record holds (OFS_MAXPATHNAME - 1 bytes).
    std::string name = std::string(251, 'n') + ".TXT";
    std::string directory = Tree();
    const size_t kLongest = OFS_MAXPATHNAME - 1;
    // Each pass adds a slash and up to 255 letters until path and name reach kLongest exactly.
    // With 300 bytes still to fill, room is 299: the first pass uses 256 of them, the second a
    // slash and 43 letters, and nothing is left.
    for (char c = 'a'; directory.size() + 1 + name.size() < kLongest; c++) {
        size_t room = kLongest - (directory.size() + 1 + name.size()) - 1;
        directory += "/" + std::string(std::min<size_t>(room, 255), c);
    }
    std::string path = directory + "/" + name;
    ASSERT_EQ(path.size(), kLongest);
    WriteFile(path, "long\r\n");
    BoxSeen prompt;
    std::string offered;
    DocumentSeen opened;
    // One run takes the name through the title, the save prompt, the field of the Save As dialog
    // and the save itself. Prompt and dialog are both cancelled, so the same modified document is
    // still there for the final Save.
    std::vector<std::function<void()>> steps = OpenSteps(path);
    steps.push_back([&] {
        opened = SeeDocument();
        headless::Type("x");
        Command(CMD_NEW);
    });
    steps.push_back([&] {
        prompt = SeeBox();
        Answer(IDCANCEL);
        Command(CMD_SAVE_AS);
    });
    steps.push_back([&] {
        offered = ItemText(ActiveBox(), 16);
        headless::Press(VK_ESCAPE);
        Command(CMD_SAVE);
    });
    RunEditor(steps);
    EXPECT_EQ(opened.name, name);
    EXPECT_EQ(opened.title, "Tamsa Edit - " + name);
    EXPECT_EQ(prompt.text, "Save current changes: " + name);
    EXPECT_EQ(offered, name);
    EXPECT_EQ(ReadFile(path), "xlong\r\n");
}

// A short name at the end of the longest path: its save needs names beside
// it no longer than its own, and the report of a save that fails shows the
// start and the end of the path and the reason, on the screen.
TEST_F(FileCommandTest, AFileAtTheLongestPathIsSavedAndItsFailuresAreReportedWhole) {
    const size_t kLongest = OFS_MAXPATHNAME - 1;
    std::string directory = Tree();
    // The 6 is the length of "/n.txt", and the 7 adds the slash in front of each new directory.
    // The last directory is cut to what remains, so that the path comes out at kLongest, as the
    // ASSERT below confirms.
    for (char c = 'a'; directory.size() + 6 < kLongest; c++)
        directory += "/" + std::string(std::min<size_t>(kLongest - directory.size() - 7, 200), c);
    std::string path = directory + "/n.txt";
    ASSERT_EQ(path.size(), kLongest);
    WriteFile(path, "long\r\n");
    BoxSeen report;
    RECT box{};
    DocumentSeen after;
    std::vector<std::function<void()>> steps = OpenSteps(path);
    steps.push_back([] {
        headless::Type("x");
        Command(CMD_SAVE);
    });
    // The first save must succeed and the second fail. The y therefore never reaches the file,
    // which still holds "xlong" at the end while the document stays modified.
    steps.push_back([] {
        headless::Type("y");
        FilesTestFailWritesAfter(0);
        Command(CMD_SAVE);
    });
    steps.push_back([&] {
        FilesTestReset();
        report = SeeBox();
        // The rectangle can only be taken while the box is up; top and bottom are later held
        // against the screen, since a long path could make the box too tall for it.
        GetWindowRect(ActiveBox(), &box);
        headless::Press(VK_RETURN);
    });
    steps.push_back([&] { after = SeeDocument(); });
    RunEditor(steps);
    EXPECT_EQ(ReadFile(path), "xlong\r\n") << "the first save";
    EXPECT_EQ(report.text.rfind("Could not save:", 0), 0u);
    const std::string end = "/n.txt (the disk is full)";
    // Without this check, a report shorter than the expected end would make the subtraction in the
    // next line wrap around, and substr would throw.
    ASSERT_GT(report.text.size(), end.size());
    EXPECT_EQ(report.text.substr(report.text.size() - end.size()), end);
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.bottom, headless::Screen().height());
    EXPECT_EQ(after.modified, 1);
}

}  // namespace
