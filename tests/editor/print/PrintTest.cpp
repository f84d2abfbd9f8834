// SPDX-License-Identifier: MIT
// The Print command through the real program: pages laid out from the
// printer's metrics, the job's title, the profile's device entry, the PRINT
// dialog and its Cancel, failures reported, and the document and caret as
// they were afterwards. The RECORD driver keeps every job; the PDF driver
// shows the whole road to a file a user opens.
//
// Sections: helpers; page layout; title and dialog; the device entry; an
// empty document; failures; Cancel; a PDF file read back.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/System.h"
#include "editor/editing/EditingTestSupport.h"
#include "editor/files/FileCommandTestSupport.h"
#include "frame/Commands.h"
#include "print/Print.h"
#include "support/PdfTools.h"
#include "view/View.h"
#include "win/testing/print.h"

namespace {

using editing_test::LoadLines;
using editing_test::PutCaret;

// The entry reads device, driver, port. RECORD as the driver makes the jobs available through
// PrintTestJobs.
const char kRecordPrinter[] = "[windows]\ndevice=Office,RECORD,LPT1:\n";
// A text line is 50 device units high, so this is 3000. PageRows divides by the same 50, and the
// two must change together.
const int kSixtyLines = 60 * 50;  // a page height of 60 lines in device units

// Gives each test a printer state of its own: recorded jobs, injected faults and page callbacks
// are reset before and after, and the CUPS settings of the machine are kept out.
class PrintTest : public FileCommandTest {
protected:
    // The base class goes first because base_, used for the socket path below, comes from it.
    void SetUp() override {
        FileCommandTest::SetUp();
        PrintTestReset();
        // No CUPS server is reachable: a missing entry finds no default printer.
        setenv("CUPS_SERVER", (base_ + "/no-cups-server.sock").c_str(), 1);
        // CUPS also takes a default destination from PRINTER and LPDEST. If they stayed set, the
        // cases without a device entry could find a printer.
        unsetenv("PRINTER");
        unsetenv("LPDEST");
    }
    void TearDown() override {
        PrintTestReset();
        unsetenv("CUPS_SERVER");
        FileCommandTest::TearDown();
    }
};

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

// The texts of a recorded page, each with the row it was drawn at (y / 50).
std::vector<std::string> PageRows(const std::vector<PrintTestText> &page) {
    // Text drawn at x = 0, y = 150 becomes "0,3:" and the text. Comparing such strings checks
    // position, order and content at once.
    std::vector<std::string> rows;
    for (const PrintTestText &t : page)
        rows.push_back(std::to_string(t.x) + "," + std::to_string(t.y / 50) + ":" + t.text);
    return rows;
}

// The caret is drawn where the caret stands, in the main window.
void ExpectCaretDrawnAtCaret(const std::string &trace) {
    headless::CaretInfo caret = headless::Caret();
    EXPECT_TRUE(caret.shown) << trace;
    EXPECT_EQ(caret.owner, editor.frame.mainWindow) << trace;
    EXPECT_EQ(caret.x, (editor.view.caretColumn - editor.view.leftColumn) * editor.frame.charWidth)
        << trace;
    EXPECT_EQ(caret.y,
              (editor.document.currentIndex - editor.view.topLine) * editor.frame.lineHeight)
        << trace;
}

// Clicks the middle of the Cancel button. It needs the PRINT dialog to be up, so it has to be
// called while a job runs, from a page callback.
void ClickCancel() {
    HWND button = GetDlgItem(editor.print.printDialog, IDCANCEL);
    ASSERT_NE(button, 0);
    win::WindowManager &wm = win::Sys().windows;
    int x = 0, y = 0;
    wm.clientScreenOrigin(wm.get(button), &x, &y);
    RECT r;
    GetClientRect(button, &r);
    // The client rectangle starts at 0, 0, so right and bottom are the button's width and height,
    // and half of each added to its screen origin is the centre.
    headless::Click(x + r.right / 2, y + r.bottom / 2);
}

TEST_F(PrintTest, PagesHoldLinesPerPageLinesAndAFullLastPageAddsAnEmptyOne) {
    struct Case {
        int lines, pages;
    };
    // With 60 rows to a page, a last page that holds 59 or 60 lines is followed by an empty one.
    // 58 lines fit on one page, but 59 give two, the second blank. 118 lines make 60 and 58, so
    // two pages; 119 make 60 and 59, so a third, empty page follows.
    const Case cases[] = {{1, 1}, {58, 1}, {61, 2}, {118, 2}, {59, 2}, {60, 2}, {119, 3}};
    WriteProfile(kRecordPrinter);
    // 3049 / 50 is 60 with 49 units left over. A page that rounded up would hold 61 rows and fail
    // the comparison.
    PrintTestSetPage(2480, kSixtyLines + 49);  // not quite 61 lines
    std::vector<std::function<void()>> steps;
    for (const Case &c : cases) {
        // The steps run later, inside RunEditor, when the loop is over, so each takes its case by
        // value.
        steps.push_back([c] {
            PrintTestReset();
            PrintTestSetPage(2480, kSixtyLines + 49);
            LoadLines(Numbered(c.lines));
            Command(CMD_PRINT);
        });
        steps.push_back([c] {
            EXPECT_FALSE(SeeBox().shown) << c.lines << " lines: " << SeeBox().text;
            ASSERT_EQ(PrintTestJobs().size(), 1u) << c.lines << " lines";
            const PrintTestJob &job = PrintTestJobs()[0];
            EXPECT_TRUE(job.ended) << c.lines << " lines";
            ASSERT_EQ(static_cast<int>(job.pages.size()), c.pages) << c.lines << " lines";
            // The line number runs on across the pages while the row starts again at 0 on each.
            // Once the lines are used up, expected stays empty, which is how the blank last page
            // is checked.
            int line = 1;
            for (const std::vector<PrintTestText> &page : job.pages) {
                std::vector<std::string> expected;
                for (int row = 0; row < 60 && line <= c.lines; ++row, ++line)
                    expected.push_back("0," + std::to_string(row) + ":line " +
                                       std::to_string(line));
                EXPECT_EQ(PageRows(page), expected) << c.lines << " lines";
            }
        });
    }
    RunEditor(steps);
}

TEST_F(PrintTest, TheJobIsTitledWithTwelveCharactersOfTheNameAndTheDialogShowsItWhole) {
    struct Case {
        const char *name, *title;
    };
    // Only the second name is longer than 12 characters: the title keeps "a-rather-lon", while the
    // dialog must still show the full name.
    const Case cases[] = {
        {"README.TXT", "Tamsa Edit - README.TXT"},
        {"a-rather-long-document-name.txt", "Tamsa Edit - a-rather-lon"},
        {"(No-File)", "Tamsa Edit - (No-File)"},
    };
    WriteProfile(kRecordPrinter);
    std::vector<std::function<void()>> steps;
    for (const Case &c : cases) {
        steps.push_back([c] {
            PrintTestReset();
            // The dialog exists only while the job runs, so it is examined from the page callback;
            // by the next step it is gone.
            PrintTestOnPage([c](int) {
                ASSERT_NE(editor.print.printDialog, 0);
                EXPECT_TRUE(IsWindowVisible(editor.print.printDialog));
                EXPECT_EQ(TextOf(GetDlgItem(editor.print.printDialog, -1)), "Printing:  ");
                EXPECT_EQ(ItemText(editor.print.printDialog, 20), c.name);
                EXPECT_FALSE(IsWindowEnabled(editor.frame.mainWindow))
                    << "the main window takes input";
            });
            LoadLines({"one line", "two lines"});
            lstrcpy(editor.file.fileName, c.name);
            PutCaret(1, 3);
            Command(CMD_PRINT);
        });
        steps.push_back([c] {
            ASSERT_EQ(PrintTestJobs().size(), 1u) << c.name;
            EXPECT_EQ(PrintTestJobs()[0].title, c.title);
            EXPECT_TRUE(PrintTestJobs()[0].ended);
            EXPECT_FALSE(IsWindow(editor.print.printDialog)) << "the PRINT dialog outlived the job";
            EXPECT_TRUE(IsWindowEnabled(editor.frame.mainWindow));
            EXPECT_EQ(editor.document.currentIndex, 1);
            EXPECT_EQ(editor.view.caretColumn, 3);
            ExpectCaretDrawnAtCaret(c.name);
        });
    }
    // After the jobs the main window takes input, at the caret.
    steps.push_back([] { headless::Type("Z"); });
    steps.push_back([] {
        EXPECT_EQ(DocumentLines(), (std::vector<std::string>{"one line", "twoZ lines"}));
    });
    RunEditor(steps);
}

TEST_F(PrintTest, TheDeviceEntryGivesDeviceDriverAndPortOrAMessage) {
    struct Case {
        const char *profile;
        const char *printed;  // device,port of the job; nullptr: no job, the message
    };
    // Commas and blanks both separate, a run of them counts as one, and anything after the third
    // field is ignored. The driver's name matches in any case. An entry without a port or with an
    // unknown driver gets the message and no job.
    const Case cases[] = {
        {"device=Office,RECORD,LPT1:", "Office,LPT1:"},
        {"device=Office, RECORD, LPT1:", "Office,LPT1:"},
        {"device= ,Office ,, record  LPT1: extra", "Office,LPT1:"},
        {"device=Office,RECORD", nullptr},
        {"device=Office,NODRIVER,LPT1:", nullptr},
        {"device=", nullptr},  // CUPS's default destination, and there is none
        {"", nullptr},
    };
    std::vector<std::function<void()>> steps;
    for (const Case &c : cases) {
        steps.push_back([this, c] {
            PrintTestReset();
            // The profile changes while the editor is running, so these cases pass only if the
            // entry is read anew for each Print command.
            WriteProfile(std::string("[windows]\n") + c.profile + "\n");
            LoadLines({"one line"});
            Command(CMD_PRINT);
        });
        steps.push_back([c] {
            BoxSeen box = SeeBox();
            if (c.printed) {
                EXPECT_FALSE(box.shown) << c.profile << ": " << box.text;
                ASSERT_EQ(PrintTestJobs().size(), 1u) << c.profile;
                EXPECT_EQ(PrintTestJobs()[0].device + "," + PrintTestJobs()[0].port, c.printed);
                return;
            }
            EXPECT_TRUE(PrintTestJobs().empty()) << c.profile;
            EXPECT_NE(box.text.find("No printer is set up"), std::string::npos) << c.profile;
            EXPECT_NE(box.text.find("device="), std::string::npos) << box.text;
            EXPECT_NE(box.text.find("[windows]"), std::string::npos) << box.text;
            EXPECT_EQ(box.caption, "Edit");
            // Closes the message box before the next case. The cases that print return earlier,
            // because with no box open this Enter would go to the document.
            headless::Press(VK_RETURN);
        });
    }
    RunEditor(steps);
}

// The entry is read whole up to its limit; one byte more and it is refused
// with a message that names it, never cut (a cut port would print
// somewhere else).
TEST_F(PrintTest, ADeviceEntryLongerThanTheProgramReadsIsRefusedNotCut) {
    const std::string head = "Office,RECORD,";
    const size_t longest = kDeviceEntrySize - 2;
    std::vector<std::function<void()>> steps;
    // The lengths are the limit itself, one byte over, and far over it. The limit covers the whole
    // entry, so the 14 bytes of the head are taken off to get the length of the port.
    for (size_t length : {longest, longest + 1, longest + 4000}) {
        std::string port(length - head.size(), 'p');
        steps.push_back([this, head, port] {
            PrintTestReset();
            WriteProfile("[windows]\ndevice=" + head + port + "\n");
            LoadLines({"one line"});
            Command(CMD_PRINT);
        });
        steps.push_back([=] {
            BoxSeen box = SeeBox();
            if (length == longest) {
                EXPECT_FALSE(box.shown) << box.text;
                ASSERT_EQ(PrintTestJobs().size(), 1u);
                EXPECT_EQ(PrintTestJobs()[0].port, port);
                return;
            }
            EXPECT_TRUE(PrintTestJobs().empty()) << length;
            // The limit stands in this text as a plain number, so a change to kDeviceEntrySize has
            // to be made here too.
            EXPECT_EQ(box.text,
                      "The printer entry device in [windows] is too long (more than 4351 "
                      "bytes): nothing was printed.");
            headless::Press(VK_RETURN);
        });
    }
    RunEditor(steps);
}

TEST_F(PrintTest, TheCaretBelowTheLastLineStaysThere) {
    WriteProfile(kRecordPrinter);
    RunEditor({[] {
                   LoadLines(Numbered(3));
                   // The place below the last line is the pair of tailNode and an index equal to
                   // lineCount, here 3 where the last line has index 2. Both are set together, and
                   // PlaceCaret then brings the drawn caret into line with them.
                   editor.document.currentLine = editor.document.tailNode;
                   editor.document.currentIndex = editor.document.lineCount;
                   PlaceCaret();
                   Command(CMD_PRINT);
               },
               [] {
                   ASSERT_EQ(PrintTestJobs().size(), 1u);
                   EXPECT_TRUE(PrintTestJobs()[0].ended);
                   EXPECT_EQ(editor.document.currentLine, editor.document.tailNode);
                   EXPECT_EQ(editor.document.currentIndex, 3);
                   ExpectCaretDrawnAtCaret("below the last line");
                   // Typing here adds a fourth line, which proves that the position is still
                   // usable after the job and not merely restored in the variables.
                   headless::Type("x");
               },
               [] {
                   std::vector<std::string> lines = Numbered(3);
                   lines.push_back("x");
                   EXPECT_EQ(DocumentLines(), lines);
               }});
}

// No job is started, and this does not count as a failure, so no message appears either.
TEST_F(PrintTest, AnEmptyDocumentPrintsNothingAndShowsNothing) {
    WriteProfile(kRecordPrinter);
    RunEditor({[] {
                   LoadLines({});
                   Command(CMD_PRINT);
               },
               [] {
                   EXPECT_FALSE(SeeBox().shown);
                   EXPECT_TRUE(PrintTestJobs().empty());
               }});
}

TEST_F(PrintTest, AJobThatFailsSaysCouldNotPrintAndLeavesDocumentAndCaret) {
    struct Case {
        const char *what;
        void (*fault)();
        size_t jobs, pages;
    };
    // 150 lines at 60 to a page make pages of 60, 60 and 30. A failure at the second NEWFRAME
    // leaves one page recorded, and one at ENDDOC leaves all three. A page of 49 units has no room
    // for a line of 50, so that case must fail before a job is begun.
    const Case cases[] = {
        {"STARTDOC refused", [] { PrintTestRefuseStartDoc(true); }, 0, 0},
        {"the second NEWFRAME fails", [] { PrintTestFailNewFrame(2); }, 1, 1},
        {"ENDDOC fails", [] { PrintTestFailEndDoc(true); }, 1, 3},
        {"a page shorter than a line", [] { PrintTestSetPage(2480, 49); }, 0, 0},
    };
    WriteProfile(kRecordPrinter);
    std::vector<std::function<void()>> steps;
    for (const Case &c : cases) {
        steps.push_back([c] {
            PrintTestReset();
            PrintTestSetPage(2480, kSixtyLines);
            // Comes after the normal page size is set, because the last fault is itself a page
            // size and would be overwritten.
            c.fault();
            LoadLines(Numbered(150));
            lstrcpy(editor.file.fileName, "README.TXT");
            PutCaret(75, 40, 70);
            Command(CMD_PRINT);
        });
        steps.push_back([c] {
            BoxSeen box = SeeBox();
            EXPECT_EQ(box.text, "Could not print:  README.TXT") << c.what;
            EXPECT_EQ(box.caption, "Edit") << c.what;
            ASSERT_EQ(PrintTestJobs().size(), c.jobs) << c.what;
            if (c.jobs) {
                EXPECT_EQ(PrintTestJobs()[0].pages.size(), c.pages) << c.what;
                EXPECT_FALSE(PrintTestJobs()[0].ended) << c.what;
            }
            headless::Press(VK_RETURN);
        });
        // Runs after the Enter has closed the message box, so the unchanged lines also show that
        // this Enter did not reach the document.
        steps.push_back([c] {
            EXPECT_EQ(DocumentLines(), Numbered(150)) << c.what;
            EXPECT_EQ(editor.document.currentIndex, 75) << c.what;
            EXPECT_EQ(editor.view.caretColumn, 40) << c.what;
            EXPECT_TRUE(IsWindowEnabled(editor.frame.mainWindow)) << c.what;
            EXPECT_FALSE(IsWindow(editor.print.printDialog)) << c.what;
            ExpectCaretDrawnAtCaret(c.what);
        });
    }
    RunEditor(steps);
}

TEST_F(PrintTest, CancelEndsTheJobAndTheEditorTakesInputWhereItWas) {
    WriteProfile(kRecordPrinter);
    PrintTestSetPage(2480, kSixtyLines);
    // Keeps the handle for the last checks, because printDialog is 0 again once the job is over.
    HWND dialogDuringJob = 0;
    RunEditor({[&] {
                   PrintTestOnPage([&](int page) {
                       // The callback is called for every page; clicking on the second cancels in
                       // the middle of a job that would need at least five for its 300 lines.
                       if (page != 2) return;
                       dialogDuringJob = editor.print.printDialog;
                       EXPECT_FALSE(IsWindowEnabled(editor.frame.mainWindow));
                       ClickCancel();
                   });
                   LoadLines(Numbered(300));
                   lstrcpy(editor.file.fileName, "README.TXT");
                   PutCaret(120, 7, 100);
                   Command(CMD_PRINT);
               },
               [&] {
                   BoxSeen box = SeeBox();
                   EXPECT_EQ(box.text, "Could not print:  README.TXT");
                   EXPECT_EQ(box.caption, "Edit");
                   EXPECT_EQ(editor.print.printCancelled, 1);
                   ASSERT_EQ(PrintTestJobs().size(), 1u);
                   EXPECT_EQ(PrintTestJobs()[0].pages.size(), 2u) << "printing went on";
                   // A cancelled job is dropped, not ended: the pages recorded so far do not make
                   // a finished job.
                   EXPECT_TRUE(PrintTestJobs()[0].dropped);
                   EXPECT_FALSE(PrintTestJobs()[0].ended);
                   headless::Press(VK_RETURN);
               },
               [&] {
                   EXPECT_EQ(editor.print.printDialog, 0);
                   EXPECT_FALSE(IsWindowVisible(dialogDuringJob))
                       << "the PRINT dialog is still there";
                   EXPECT_TRUE(IsWindowEnabled(editor.frame.mainWindow));
                   ExpectCaretDrawnAtCaret("after Cancel");
                   headless::Type("X");
               },
               [] {
                   EXPECT_EQ(editor.document.currentIndex, 120);
                   EXPECT_EQ(editing_test::LineAt(120), "line 12X1");
                   EXPECT_EQ(editor.view.caretColumn, 8);
                   EXPECT_EQ(DocumentLines().size(), 300u);
               }});
}

TEST_F(PrintTest, ADocumentPrintedToPdfComesBackFromTheFile) {
    std::string pdf = Tree("printed.pdf");
    // For the PDF driver the port is the path of the file to write. Blanks and commas separate the
    // fields of the entry, so the path must contain neither.
    WriteProfile("[windows]\ndevice=Office,PDF," + pdf + "\n");
    std::vector<std::string> lines = Numbered(150);
    // The document holds single bytes of Windows code page 1252: AB and BB are the angle quotes
    // and 80 is the euro sign. The PDF tools return UTF-8, so the checks below expect C2 AB, C2 BB
    // and E2 82 AC.
    lines[0] = "Tamsa Edit prints its document: \xABquoted\xBB, 10 \x80, tab\there.";
    RunEditor({[&] {
                   LoadLines(lines);
                   lstrcpy(editor.file.fileName, "caf\xE9.TXT");
                   Command(CMD_PRINT);
               },
               [] { EXPECT_FALSE(SeeBox().shown) << SeeBox().text; }});
    // A4 holds 70 lines of a sixth of an inch: 70, 70 and 10.
    EXPECT_EQ(pdftools::Pages(pdf), 3);
    EXPECT_EQ(pdftools::Info(pdf, "Title"), "Tamsa Edit - caf\xC3\xA9.TXT");
    EXPECT_EQ(pdftools::Info(pdf, "Creator"), "Tamsa Edit");
    std::vector<std::string> text;
    for (int page = 1; page <= 3; ++page)
        for (const std::string &line : pdftools::PageLines(pdf, page)) text.push_back(line);
    ASSERT_EQ(text.size(), 150u);
    // Compares only the text up to the tab, which is a gap on the page and not a character to read
    // back. A result of 0 means that the line begins with this text.
    EXPECT_EQ(text[0].find(
                  "Tamsa Edit prints its document: \xC2\xABquoted\xC2\xBB, 10 \xE2\x82\xAC, tab"),
              0u)
        << text[0];
    // The tab reaches column 56, a tenth of an inch to a column.
    double hereAt = -1;
    for (const pdftools::Word &w : pdftools::PageWords(pdf, 1))
        if (w.text == "here.") hereAt = w.x;
    // The text before the tab is 51 columns long and the next multiple of 8 is 56. At 7.2 points
    // to a column, the word starts at 403.2 points.
    EXPECT_NEAR(hereAt, 56 * 7.2, 0.5);
    for (int i = 1; i < 150; ++i) EXPECT_EQ(text[i], lines[i]);
    const char *artifacts = std::getenv("TAMSA_TEST_ARTIFACTS");
    std::string png =
        pdftools::PageAsPng(pdf, 1, std::string(artifacts ? artifacts : "/tmp") + "/print-page1");
    // A PNG file starts with one byte that is not text, followed by these three letters, so the
    // comparison begins at offset 1.
    EXPECT_EQ(ReadFile(png).substr(1, 3), "PNG") << png;
}

}  // namespace
