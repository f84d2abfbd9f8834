// SPDX-License-Identifier: MIT
// The File Open and File Save dialogs through the real message loop, over
// a temporary directory tree: what the Open dialog lists, names typed into
// it (directories, patterns, names without their extension, missing
// names), clicks and double clicks in its list; the Save dialog adding the
// default extension, keeping a typed one, creating a new file, refusing
// what it cannot write, asking before it replaces a file, taking a whole
// name exactly and moving into a typed directory.
//
// The tree: README.TXT, NOTES.DOC, a.c, docs/{GUIDE.TXT, MANUAL.DOC},
// src/main.c; the home directory beside it holds HOME.TXT.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "FileCommandTestSupport.h"
#include "editor/editing/EditingTestSupport.h"
#include "frame/Commands.h"

namespace {

using Entries = std::vector<std::string>;
// The entries that close each expected listing: a double click on the first goes to the root
// directory, on the second to the home directory.
const Entries kDrives = {"[-/-]", "[-~-]"};

// Appends the drive entries to a copy of the names, so a case spells out only what is particular
// to its directory: {"HOME.TXT", "[..]"} becomes four entries.
Entries Listing(Entries names) {
    names.insert(names.end(), kDrives.begin(), kDrives.end());
    return names;
}

// The dialogs run inside the test's own process and move by changing its current directory, so
// this tells where a dialog has gone.
std::string CurrentDirectory() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? path : "<gone>";
}

class FileDialogTest : public FileCommandTest {
protected:
    // The base class must go first, since it makes the tree these files are written into. The .c
    // files end their lines with LF alone and the others with CR LF, which lets the cases open
    // both kinds.
    void SetUp() override {
        FileCommandTest::SetUp();
        WriteFile(Tree("README.TXT"), "read me\r\n");
        WriteFile(Tree("NOTES.DOC"), "notes\r\n");
        WriteFile(Tree("a.c"), "int a;\n");
        WriteFile(Tree("docs/GUIDE.TXT"), "guide\r\n");
        WriteFile(Tree("docs/MANUAL.DOC"), "manual\r\n");
        WriteFile(Tree("src/main.c"), "int main;\n");
        WriteFile(Home("HOME.TXT"), "at home\r\n");
    }
};

// What an open dialog shows.
struct OpenSeen {
    // Stays false when no box has the focus or the box has no list; the other members then keep
    // their empty defaults.
    bool open = false;
    std::string field, directoryText, directory;
    Entries entries;
    bool okEnabled = false;
};

OpenSeen SeeOpenDialog() {
    OpenSeen seen;
    HWND dialog = ActiveBox();
    if (!dialog || !GetDlgItem(dialog, 18)) return seen;
    seen.open = true;
    seen.field = ItemText(dialog, 16);
    seen.directoryText = ItemText(dialog, 17);
    // Taken from the process and not from the dialog, whose own text may be shortened.
    seen.directory = CurrentDirectory();
    seen.entries = ListEntries(dialog);
    seen.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    return seen;
}

// The shown directory: the whole path, or its end after "..." when it is
// wider than the static.
bool ShowsDirectory(const std::string &shown, const std::string &path) {
    if (shown == path) return true;
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    if (shown.rfind("...", 0) != 0) return false;
    std::string tail = shown.substr(3);
    // A bare "..." is refused, because an empty tail would match any path. For ".../tree" the tail
    // is "/tree", and the last 5 characters of the path must equal it.
    return !tail.empty() && path.size() >= tail.size() &&
           path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

// Each step looks first at what the previous step's input did and only then gives its own, so one
// run yields three states of the dialog: as opened, with the name field emptied, and with a letter
// typed into it.
TEST_F(FileDialogTest, TheOpenDialogListsTheCurrentDirectory) {
    OpenSeen first, emptied, retyped;
    RunEditor({[] { Command(CMD_OPEN); },
               [&] {
                   first = SeeOpenDialog();
                   TypeName("");
               },
               [&] {
                   emptied = SeeOpenDialog();
                   headless::Type("R");
               },
               [&] {
                   retyped = SeeOpenDialog();
                   headless::Press(VK_ESCAPE);
               }});
    ASSERT_TRUE(first.open);
    EXPECT_EQ(first.field, "*.*");
    // Files come before directories and the order ignores case: by character code "NOTES.DOC"
    // would stand before "a.c".
    EXPECT_EQ(first.entries,
              Listing({"a.c", "NOTES.DOC", "README.TXT", "[..]", "[docs]", "[src]"}));
    EXPECT_EQ(first.directory, Tree());
    EXPECT_TRUE(ShowsDirectory(first.directoryText, Tree())) << first.directoryText;
    EXPECT_TRUE(first.okEnabled);
    EXPECT_FALSE(emptied.okEnabled) << "an empty name field grays Open";
    EXPECT_TRUE(retyped.okEnabled);
    EXPECT_STREQ(editor.file.fileName, "(No-File)") << "a cancelled dialog names nothing";
}

// One row of the table below. An empty chosen means the dialog must still be open and the first
// group of members is compared; otherwise it must have closed and the second group is compared.
// The members of the other group are not looked at.
struct TypedCase {
    const char *name;
    std::vector<std::string> typed;  // each followed by Enter
    // Still open afterwards:
    std::string field;
    Entries entries;
    std::string directory;  // below the tree's parent
    int beeps;
    // Or chosen:
    std::string chosen;  // the bare name handed back
    std::string chosenPath;
    std::vector<std::string> lines;
};

// Runs the program afresh for each case, enters its names one after another and then checks either
// the dialog that stayed open or the file that was opened. A name that leads to a directory or
// holds a usable pattern changes the listing, a name that leads to a file opens it, and one that
// leads nowhere beeps once and leaves the listing alone.
TEST_F(FileDialogTest, NamesTypedIntoTheOpenDialog) {
    const Entries docs = Listing({"GUIDE.TXT", "MANUAL.DOC", "[..]"});
    const std::vector<TypedCase> cases = {
        {"a directory", {"docs"}, "*.*", docs, "/tree/docs", 0, "", "", {}},
        {"a directory ending in /", {"docs/"}, "*.*", docs, "/tree/docs", 0, "", "", {}},
        {"a directory by its full path", {Tree("docs")}, "*.*", docs, "/tree/docs", 0, "", "", {}},
        {"the parent directory",
         {"docs", ".."},
         "*.*",
         Listing({"a.c", "NOTES.DOC", "README.TXT", "[..]", "[docs]", "[src]"}),
         "/tree",
         0,
         "",
         "",
         {}},
        {"the home directory", {"~"}, "*.*", Listing({"HOME.TXT", "[..]"}), "/home", 0, "", "", {}},
        {"a pattern",
         {"*.DOC"},
         "*.DOC",
         Listing({"NOTES.DOC", "[..]", "[docs]", "[src]"}),
         "/tree",
         0,
         "",
         "",
         {}},
        {"a pattern stays for the next directory",
         {"*.DOC", "docs"},
         "*.DOC",
         Listing({"MANUAL.DOC", "[..]"}),
         "/tree/docs",
         0,
         "",
         "",
         {}},
        {"a pattern behind a directory",
         {"docs/*.TXT"},
         "*.TXT",
         Listing({"GUIDE.TXT", "[..]"}),
         "/tree/docs",
         0,
         "",
         "",
         {}},
        {"a pattern in a missing directory",
         {"nowhere/*.*"},
         "nowhere/*.*",
         Listing({"a.c", "NOTES.DOC", "README.TXT", "[..]", "[docs]", "[src]"}),
         "/tree",
         1,
         "",
         "",
         {}},
        {"a missing name",
         {"missing"},
         "missing",
         Listing({"a.c", "NOTES.DOC", "README.TXT", "[..]", "[docs]", "[src]"}),
         "/tree",
         1,
         "",
         "",
         {}},
        {"a name without its extension",
         {"README"},
         "",
         {},
         "",
         0,
         "README.TXT",
         "README.TXT",
         {"read me"}},
        // The file system tells case apart; the default extension does not.
        {"a name without its extension, in other letters",
         {"readme"},
         "",
         {},
         "",
         0,
         "README.TXT",
         "README.TXT",
         {"read me"}},
        {"a name with its directory",
         {"docs/GUIDE"},
         "",
         {},
         "",
         0,
         "GUIDE.TXT",
         "docs/GUIDE.TXT",
         {"guide"}},
        {"a file of LF lines", {"a.c"}, "", {}, "", 0, "a.c", "a.c", {"int a;"}},
    };
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the process in another directory, and RunAgain does not
        // reset that.
        ASSERT_EQ(chdir(Tree().c_str()), 0);
        OpenSeen seen;
        int beeps = 0;
        std::vector<std::string> lines;
        std::vector<std::function<void()>> steps = {[&] {
            Command(CMD_OPEN);
            // Keeps the count from before any name is entered; the last step subtracts it, so only
            // beeps caused by the names are counted.
            beeps = headless::Beeps();
        }};
        // Each name gets a step of its own, so that the dialog has dealt with "docs" before ".."
        // is typed. The lambda holds a copy of the name.
        for (const std::string &typed : c.typed) steps.push_back([typed] { EnterName(typed); });
        steps.push_back([&] {
            seen = SeeOpenDialog();
            beeps = headless::Beeps() - beeps;
            lines = DocumentLines();
            // A dialog that is still open is cancelled, which must leave the document unnamed, as
            // checked below.
            if (seen.open) headless::Press(VK_ESCAPE);
        });
        RunAgain(steps);
        if (c.chosen.empty()) {
            ASSERT_TRUE(seen.open);
            EXPECT_EQ(seen.field, c.field);
            EXPECT_EQ(seen.entries, c.entries);
            // Counted from base_ and not from the tree, because the home directory lies beside the
            // tree.
            EXPECT_EQ(seen.directory, base_ + c.directory);
            EXPECT_TRUE(ShowsDirectory(seen.directoryText, seen.directory)) << seen.directoryText;
            EXPECT_EQ(beeps, c.beeps);
            EXPECT_STREQ(editor.file.fileName, "(No-File)");
        } else {
            EXPECT_FALSE(seen.open);
            EXPECT_EQ(beeps, 0);
            EXPECT_STREQ(editor.file.fileName, c.chosen.c_str());
            // The bare name and the full path are kept apart: typing "docs/GUIDE" gives the name
            // "GUIDE.TXT" and a path that ends in "docs/GUIDE.TXT".
            EXPECT_STREQ(editor.file.fileInfo.szPathName, Tree(c.chosenPath).c_str());
            EXPECT_EQ(lines, c.lines);
            EXPECT_EQ(CurrentDirectory(), Tree())
                << "a name typed with its directory moves nowhere";
        }
    }
}

// Walks through the directories in a single run: the tree, docs, the tree again, home, the root,
// home again, and at last a file. Each step records where the last click led before it clicks
// again, so the order of the steps is the route, and a step that goes astray upsets those after
// it.
TEST_F(FileDialogTest, ClicksAndDoubleClicksInTheOpenDialogsList) {
    std::string onFile, onDirectory, inDocs, inTree, inHome, atRoot, backHome;
    Entries docsEntries, homeEntries, rootEntries;
    std::vector<std::string> lines;
    RunEditor({[] { Command(CMD_OPEN); }, [] { ClickEntry(ActiveBox(), "README.TXT"); },
               [&] {
                   onFile = ItemText(ActiveBox(), 16);
                   ClickEntry(ActiveBox(), "[docs]");
               },
               [&] {
                   onDirectory = ItemText(ActiveBox(), 16);
                   // The same entry was clicked in the step before. ClickEntry moves the clock on
                   // first, so that click does not pair with the first of these two.
                   ClickEntry(ActiveBox(), "[docs]", true);
               },
               [&] {
                   inDocs = CurrentDirectory() + " " + ItemText(ActiveBox(), 16);
                   docsEntries = ListEntries(ActiveBox());
                   ClickEntry(ActiveBox(), "[..]", true);
               },
               [&] {
                   inTree = CurrentDirectory();
                   ClickEntry(ActiveBox(), "[-~-]", true);
               },
               [&] {
                   inHome = CurrentDirectory();
                   homeEntries = ListEntries(ActiveBox());
                   ClickEntry(ActiveBox(), "[-/-]", true);
               },
               [&] {
                   atRoot = CurrentDirectory();
                   rootEntries = ListEntries(ActiveBox());
                   // The root's listing depends on the machine, and an entry must be in view to be
                   // clicked, so the way home is typed here.
                   EnterName("~");
               },
               [&] {
                   backHome = CurrentDirectory();
                   ClickEntry(ActiveBox(), "HOME.TXT", true);
               },
               [&] { lines = DocumentLines(); }});
    EXPECT_EQ(onFile, "README.TXT");
    // A single click on a directory only puts it into the field, in front of the pattern; the
    // directory changes on the double click, after which the field holds the pattern alone.
    EXPECT_EQ(onDirectory, "docs/*.*");
    EXPECT_EQ(inDocs, Tree("docs") + " *.*");
    EXPECT_EQ(docsEntries, Listing({"GUIDE.TXT", "MANUAL.DOC", "[..]"}));
    EXPECT_EQ(inTree, Tree());
    EXPECT_EQ(inHome, Home());
    EXPECT_EQ(homeEntries, Listing({"HOME.TXT", "[..]"}));
    EXPECT_EQ(atRoot, "/");
    // What else the root holds differs between machines, so only two entries are counted: the
    // parent, which must be missing, and tmp, under which the tree was made.
    EXPECT_EQ(std::count(rootEntries.begin(), rootEntries.end(), "[..]"), 0)
        << "the root has no parent";
    EXPECT_EQ(std::count(rootEntries.begin(), rootEntries.end(), "[tmp]"), 1);
    EXPECT_EQ(backHome, Home());
    EXPECT_EQ(lines, std::vector<std::string>{"at home"}) << "a double click on a file opens it";
    EXPECT_STREQ(editor.file.fileName, "HOME.TXT");
    EXPECT_STREQ(editor.file.fileInfo.szPathName, Home("HOME.TXT").c_str());
}

// One name typed into the Save dialog. An empty path marks a name the dialog must refuse, and
// chosen is then not looked at.
struct SaveCase {
    const char *name;
    std::string typed;
    std::string path;  // written, below the tree; "" when the dialog refuses
    std::string chosen;
};

// Types two lines into an unnamed document, saves it under each name in turn and checks the file,
// the document's name and its modified flag. A refused name must beep once, keep the dialog open
// and leave the document unnamed and modified.
TEST_F(FileDialogTest, TheSaveDialogAddsTheExtensionAndMakesSureTheFileCanBeWritten) {
    // Only a dot in the last part of the path counts as an extension: "docs/../src/x" has dots in
    // its directories but still becomes "src/x.TXT".
    const std::vector<SaveCase> cases = {
        {"a name without an extension", "NOTES", "NOTES.TXT", "NOTES.TXT"},
        {"a name with an extension of its own", "NEW.DOC", "NEW.DOC", "NEW.DOC"},
        {"a new file in another directory", "docs/NEW", "docs/NEW.TXT", "NEW.TXT"},
        {"a dot in the directory, none in the name", Tree("docs") + "/../src/x", "src/x.TXT",
         "x.TXT"},
        {"a pattern", "*.TXT", "", ""},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Tree("NOTES.DOC"), "notes\r\n");
        std::string initial, directoryText;
        bool stayed = false;
        int beeps = 0;
        RunAgain({[] {
                      headless::Type("one");
                      headless::Press(VK_RETURN);
                      headless::Type("two");
                      Command(CMD_SAVE);  // unnamed: Save As
                  },
                  [&] {
                      initial = ItemText(ActiveBox(), 16);
                      directoryText = ItemText(ActiveBox(), 17);
                      // The count is taken after the dialog is up and before the name is entered,
                      // so the difference belongs to the name alone.
                      beeps = headless::Beeps();
                      EnterName(c.typed);
                  },
                  [&] {
                      beeps = headless::Beeps() - beeps;
                      // Any box that has the focus at this point means the name was not accepted.
                      stayed = ActiveBox() != 0;
                      if (stayed) headless::Press(VK_ESCAPE);
                  }});
        EXPECT_EQ(initial, "(No-File)");
        EXPECT_TRUE(ShowsDirectory(directoryText, Tree())) << directoryText;
        if (c.path.empty()) {
            EXPECT_TRUE(stayed);
            EXPECT_EQ(beeps, 1);
            EXPECT_STREQ(editor.file.fileName, "(No-File)");
            // A refused save must not mark the text as saved.
            EXPECT_EQ(editor.document.modified, 1);
            EXPECT_EQ(ReadFile(Tree("NOTES.DOC")), "notes\r\n");
        } else {
            EXPECT_FALSE(stayed);
            EXPECT_EQ(beeps, 0);
            // Enter was pressed only between the two lines, yet the last line is written with a
            // line end as well.
            EXPECT_EQ(ReadFile(Tree(c.path)), "one\r\ntwo\r\n");
            EXPECT_STREQ(editor.file.fileName, c.chosen.c_str());
            EXPECT_EQ(editor.document.modified, 0);
        }
        if (c.path != "NOTES.DOC") {
            // Typing "NOTES" must lead to NOTES.TXT and not to the file of the same stem that is
            // already there.
            EXPECT_EQ(ReadFile(Tree("NOTES.DOC")), "notes\r\n");
        }
        // The files made here must go before the next case, where an existing one would bring up
        // the question about replacing it. The -f lets rm pass over those this case did not make.
        std::string command = "rm -f '" + Tree("NOTES.TXT") + "' '" + Tree("docs/NEW.TXT") + "' '" +
                              Tree("src/x.TXT") + "' '" + Tree("NEW.DOC") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
}

// Root may write a file whatever its mode, so the body runs under RunUnprivileged. When that
// forks, the variables set in the body change only in the child; the body therefore judges them
// itself and hands back a single result.
TEST_F(FileDialogTest, TheSaveDialogRefusesAReadOnlyFile) {
    WriteFile(Tree("LOCKED.TXT"), "locked\r\n");
    ASSERT_EQ(chmod(Tree("LOCKED.TXT").c_str(), 0444), 0);
    int outcome = RunUnprivileged([this] {
        bool stayed = false;
        BoxSeen report;
        RunEditor({[] {
                       headless::Type("x");
                       Command(CMD_SAVE_AS);
                   },
                   [&] { EnterName("LOCKED.TXT"); },
                   [&] {
                       report = SeeBox();
                       // Closes the report; the Save dialog must then have the focus again, with
                       // the name still to be chosen.
                       headless::Press(VK_RETURN);
                   },
                   [&] {
                       stayed = ActiveBox() != 0;
                       if (stayed) headless::Press(VK_ESCAPE);
                   }});
        // All conditions go into one result, so a failure here does not tell which of them was not
        // met.
        return stayed &&
               report.text == "Could not save:  " + Tree("LOCKED.TXT") + " (permission denied)" &&
               editor.document.modified == 1 && lstrcmp(editor.file.fileName, "(No-File)") == 0;
    });
    // Kept apart from an ordinary failure: without the other identity nothing about the dialog has
    // been tested.
    ASSERT_NE(outcome, kCouldNotDrop) << "could not take an unprivileged identity";
    EXPECT_EQ(outcome, 0) << "the dialog took a file it cannot write";
    // The file system is shared with the child, so the file itself can be checked from here.
    EXPECT_EQ(ReadFile(Tree("LOCKED.TXT")), "locked\r\n");
}

// A file that is there already is replaced only when the user says so,
// except by Save As of the document to its own file.
TEST_F(FileDialogTest, TheSaveDialogAsksBeforeReplacingAFile) {
    WriteFile(Tree("notes.txt"), "old notes\r\n");
    // One save and the answer given to its question. The answer 'y' or 'n' is typed as a letter,
    // '\r' stands for the Enter key, and 0 goes with the case in which no question may appear.
    struct Case {
        const char *name;
        WORD command;
        std::string opened;  // the document's own file ("" for none)
        std::string typed;
        std::string question;  // "" when none is asked
        char answer;
        std::string file;  // the file the dialog reached, and what it holds after
        std::string after;
    } cases[] = {
        {"another file, Yes", CMD_SAVE_AS, "", "NOTES.DOC", "Replace existing file: NOTES.DOC", 'y',
         "NOTES.DOC", "one\r\n"},
        {"another file, No", CMD_SAVE_AS, "", "NOTES.DOC", "Replace existing file: NOTES.DOC", 'n',
         "NOTES.DOC", "notes\r\n"},
        // Enter pressed again, as for the dialog, keeps the file.
        {"another file, Enter", CMD_SAVE_AS, "", "NOTES.DOC", "Replace existing file: NOTES.DOC",
         '\r', "NOTES.DOC", "notes\r\n"},
        // "notes" with the default extension reaches notes.txt, not a new NOTES.TXT.
        {"the default extension in other letters", CMD_SAVE_AS, "", "notes",
         "Replace existing file: notes.txt", 'y', "notes.txt", "one\r\n"},
        {"Save As of the document's own file", CMD_SAVE_AS, "NOTES.DOC", "NOTES.DOC", "", 0,
         "NOTES.DOC", "onenotes\r\n"},
        {"Block Save onto the document's own file", CMD_BLOCK_SAVE, "NOTES.DOC", "NOTES.DOC",
         "Replace existing file: NOTES.DOC", 'n', "NOTES.DOC", "notes\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are put back each time, because an earlier case may have replaced them.
        WriteFile(Tree("NOTES.DOC"), "notes\r\n");
        WriteFile(Tree("notes.txt"), "old notes\r\n");
        BoxSeen question;
        bool stayed = false;
        std::string field;
        std::vector<std::function<void()>> steps;
        // Opening a file takes two steps of its own, which have to come before the typing. The new
        // text then lands in front of the old: "one" and "notes" give "onenotes".
        if (!c.opened.empty()) steps = OpenSteps(c.opened);
        steps.push_back([&] {
            headless::Type("one");
            // Block Save works on a selection, so Shift+Down marks one first.
            if (c.command == CMD_BLOCK_SAVE) headless::Press(VK_DOWN, {VK_SHIFT});
            Command(c.command);
        });
        steps.push_back([&] { EnterName(c.typed); });
        steps.push_back([&] {
            // When no question is asked, the save is already done by now and this step presses
            // nothing.
            question = SeeBox();
            if (question.shown && c.answer == '\r') headless::Press(VK_RETURN);
            else if (question.shown) headless::Type(std::string(1, c.answer));
        });
        steps.push_back([&] {
            stayed = ActiveBox() != 0;
            if (stayed) field = ItemText(ActiveBox(), 16);
            if (stayed) headless::Press(VK_ESCAPE);
        });
        RunAgain(steps);
        EXPECT_EQ(question.shown, !c.question.empty());
        if (!c.question.empty()) {
            EXPECT_EQ(question.text, c.question);
            EXPECT_EQ(question.caption, "Edit");
        }
        // A refusal returns to the Save dialog instead of giving up the save; after Yes, or
        // without a question, the dialog is gone.
        EXPECT_EQ(stayed, c.answer == 'n' || c.answer == '\r');
        if (stayed) {
            // The name is cut from the question, behind the first ": ". From "Replace existing
            // file: NOTES.DOC" that leaves "NOTES.DOC", which the field must offer.
            EXPECT_EQ(field, c.question.substr(c.question.find(": ") + 2)) << "offered again";
        }
        EXPECT_EQ(ReadFile(Tree(c.file)), c.after);
        EXPECT_EQ(ReadFile(Tree("NOTES.TXT")), "<missing>");
    }
}

// A name typed whole is the file made, though a name differing from it only
// in case is there: nothing is asked and that file stays as it was.
TEST_F(FileDialogTest, TheSaveDialogTakesAWholeNameExactly) {
    // Each typed name differs from an existing file only in case, so the test needs a file system
    // that tells case apart.
    struct Case {
        std::string typed, other;  // the file made; the one in other letters
        std::string otherHolds;
    } cases[] = {{"notes.doc", "NOTES.DOC", "notes\r\n"},
                 {"docs/guide.txt", "docs/GUIDE.TXT", "guide\r\n"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        BoxSeen question;
        RunAgain({[] {
                      headless::Type("one");
                      Command(CMD_SAVE_AS);
                  },
                  [&] { EnterName(c.typed); },
                  [&] {
                      question = SeeBox();
                      // An unexpected question is answered with No, and the dialog behind it is
                      // cancelled, so that the run goes on to the checks that report it.
                      if (question.shown) headless::Type("n");
                      if (ActiveBox()) headless::Press(VK_ESCAPE);
                  }});
        EXPECT_FALSE(question.shown) << question.text;
        EXPECT_EQ(ReadFile(Tree(c.typed)), "one\r\n");
        EXPECT_EQ(ReadFile(Tree(c.other)), c.otherHolds);
        // Takes what follows the last slash: "docs/guide.txt" gives "guide.txt". Without a slash
        // rfind returns npos, and adding 1 wraps to 0, which keeps the whole name.
        EXPECT_STREQ(editor.file.fileName, c.typed.substr(c.typed.rfind('/') + 1).c_str());
        EXPECT_EQ(editor.document.modified, 0);
    }
}

// A name typed in the Save dialog that is a directory moves there, as in
// the Open dialog; the name field offers the initial name again.
TEST_F(FileDialogTest, TheSaveDialogMovesIntoATypedDirectory) {
    // The directory each typed name must lead to, below the tree; an empty one stands for the
    // tree's parent, base_.
    struct Case {
        std::string typed, directory;
    } cases[] = {{"docs", "docs"}, {"docs/", "docs"}, {"src/../docs", "docs"}, {"..", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case moves the process, and the typed names are relative, so every case has to
        // start from the tree again.
        ASSERT_EQ(chdir(Tree().c_str()), 0);
        std::string field, directoryText;
        bool stayed = false;
        int beeps = 0;
        RunAgain({[] {
                      headless::Type("one");
                      Command(CMD_SAVE_AS);
                  },
                  [&] {
                      beeps = headless::Beeps();
                      EnterName(c.typed);
                  },
                  [&] {
                      beeps = headless::Beeps() - beeps;
                      stayed = ActiveBox() != 0;
                      field = ItemText(ActiveBox(), 16);
                      directoryText = ItemText(ActiveBox(), 17);
                      // Saving under a plain name shows that the move was real: the file must turn
                      // up in the new directory, with the default extension.
                      EnterName("NEW");
                  }});
        // Tree("") would give the tree itself and not its parent, so the parent needs a choice of
        // its own.
        std::string where = c.directory.empty() ? base_ : Tree(c.directory);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(beeps, 0);
        EXPECT_EQ(field, "(No-File)");
        EXPECT_TRUE(ShowsDirectory(directoryText, where)) << directoryText;
        EXPECT_EQ(ReadFile(where + "/NEW.TXT"), "one\r\n");
        // The typed directory must not have been taken for a file name and given the default
        // extension.
        EXPECT_EQ(ReadFile(Tree(c.typed + ".TXT")), "<missing>");
        // Three of the cases end in docs; a NEW.TXT left there would make the next one ask about
        // replacing it.
        ASSERT_EQ(std::remove((where + "/NEW.TXT").c_str()), 0);
    }
}

// The wheel over the Open dialog's list moves it an entry a notch; the
// main window behind the dialog does not scroll.
TEST_F(FileDialogTest, TheWheelScrollsTheListAnEntryANotch) {
    // Makes file10.txt to file49.txt, to give the list enough entries to scroll.
    for (int i = 0; i < 40; ++i) WriteFile(Tree("file" + std::to_string(10 + i) + ".txt"), "x");
    std::vector<SHORT> tops;
    SHORT topLine = -1;
    // Turns the wheel with the pointer in the middle of the window's client area. A negative count
    // moves towards the end of the list, a positive one back towards its start.
    auto wheel = [](HWND window, int notches) {
        RECT client;
        GetClientRect(window, &client);
        int x = 0, y = 0;
        editing_test::ClientOrigin(window, &x, &y);
        headless::Wheel(x + client.right / 2, y + client.bottom / 2, notches);
    };
    RunEditor({[] {
                   // With 60 lines the main window has text to scroll, so an unchanged top line
                   // means something.
                   editing_test::LoadLines(std::vector<std::string>(60, "line"));
                   Command(CMD_OPEN);
               },
               [&] {
                   // Each position is read one step after the wheel was turned, when the list has
                   // dealt with it.
                   tops.push_back(GetScrollPos(GetDlgItem(ActiveBox(), 18), SB_VERT));
                   wheel(GetDlgItem(ActiveBox(), 18), -2);
               },
               [&] {
                   tops.push_back(GetScrollPos(GetDlgItem(ActiveBox(), 18), SB_VERT));
                   wheel(GetDlgItem(ActiveBox(), 18), 1);
               },
               [&] {
                   tops.push_back(GetScrollPos(GetDlgItem(ActiveBox(), 18), SB_VERT));
                   // Kept from before the wheel is turned over the main window, to be compared in
                   // the next step.
                   topLine = editor.view.topLine;
                   wheel(editor.frame.mainWindow, -3);
               },
               [&] {
                   EXPECT_EQ(editor.view.topLine, topLine) << "the disabled window stays";
                   EXPECT_EQ(editor.document.currentIndex, 0);
                   headless::Press(VK_ESCAPE);
               }});
    // The list starts at 0, two notches down bring it to 2, and one notch up brings it back to 1.
    EXPECT_EQ(tops, (std::vector<SHORT>{0, 2, 1}));
}

}  // namespace
