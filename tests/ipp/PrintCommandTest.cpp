// SPDX-License-Identifier: MIT
// The Print command of the real program to a real IPP printer: the
// profile's entry names a queue where the port stands, and the document
// arrives whole, titled with its name, on the printer's pages; a printer
// that hangs leaves the editor handling its messages, ended by Cancel or
// by the no-answer limit.
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/System.h"
#include "editor/editing/EditingTestSupport.h"
#include "editor/files/FileCommandTestSupport.h"
#include "frame/Commands.h"
#include "ipp/IppPrinter.h"
#include "support/EditorHarness.h"
#include "support/PdfTools.h"
#include "win/testing/print.h"

namespace {

using PrintCommandTest = EditorTest;
using Clock = std::chrono::steady_clock;

long MsBetween(Clock::time_point from, Clock::time_point to) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

TEST_F(PrintCommandTest, TheDocumentArrivesTitledWithItsName) {
    cupstest::IppPrinter printer("TamsaEdit");
    ASSERT_TRUE(printer.running()) << printer.why();
    WriteProfile("[windows]\ndevice=Office,CUPS," + printer.uri() + "\n");
    std::vector<std::string> lines;
    for (int i = 1; i <= 150; ++i) lines.push_back("line " + std::to_string(i));
    HWND focusAfter = 0;
    RunEditor({[&] {
                   editing_test::LoadLines(lines);
                   lstrcpy(editor.file.fileName, "README.TXT");
                   PostMessage(editor.frame.mainWindow, WM_COMMAND, CMD_PRINT, 0);
               },
               [&] { focusAfter = win::Sys().windows.topLevelOf(GetFocus()); }});
    EXPECT_EQ(focusAfter, editor.frame.mainWindow) << "a message box after the job";
    std::vector<cupstest::ReceivedJob> jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].name, "Tamsa Edit - README.TXT");
    EXPECT_EQ(printer.waitForEnd(jobs[0].id, 60000), cupstest::kJobCompleted);
    std::vector<std::string> files = printer.spooled();
    ASSERT_EQ(files.size(), 1u);
    // 150 lines on the printer's default paper: 66 (Letter) or 70 (A4) a page.
    EXPECT_EQ(pdftools::Pages(files[0]), 3);
    std::vector<std::string> printed;
    for (int page = 1; page <= 3; ++page)
        for (const std::string &line : pdftools::PageLines(files[0], page)) printed.push_back(line);
    EXPECT_EQ(printed, lines);
}

}  // namespace

namespace {

// The printer is stopped as soon as the job starts talking to it. While it
// hangs, the editor goes on handling its messages (the PRINT dialog is
// shown and takes the click on Cancel); Cancel ends the job within a
// second, and without it the no-answer limit ends it with its reason.
TEST_F(PrintCommandTest, APrinterThatHangsLeavesTheEditorRunning) {
    struct Case {
        const char *what;
        int cancelAfterMs;  // -1: never
        const char *message;
        long atMostMs;  // from the Cancel, or from the stop
    };
    const int limitMs = 2000;
    const Case cases[] = {
        {"cancel", 300, "Could not print:  README.TXT", 1000},
        {"no-answer", -1, "Could not print:  README.TXT (the printer does not answer)",
         limitMs + 1500},
    };
    struct Seen {
        Clock::time_point frozenAt{}, clickedAt{}, boxAt{};
        int pollsWhileFrozen = 0;
        bool dialogShown = false;
    };
    std::vector<std::unique_ptr<cupstest::IppPrinter>> printers;
    std::vector<Seen> seen(std::size(cases));
    for (const Case &c : cases) {
        printers.push_back(std::make_unique<cupstest::IppPrinter>(std::string("Tamsa-") + c.what));
        ASSERT_TRUE(printers.back()->running()) << printers.back()->why();
    }
    PrintTestSetNoAnswerTimeout(limitMs);
    std::vector<std::function<void()>> steps;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        Seen &s = seen[i];
        cupstest::IppPrinter &printer = *printers[i];
        auto whilePrinting = [&c, &s, &printer] {
            if (!editor.print.printDialog) return;
            if (s.frozenAt == Clock::time_point{}) {
                printer.freeze();
                s.frozenAt = Clock::now();
                return;
            }
            ++s.pollsWhileFrozen;
            s.dialogShown = s.dialogShown || IsWindowVisible(editor.print.printDialog);
            if (s.pollsWhileFrozen == 20)
                headless::SaveScreen(std::string("print-hangs-") + c.what + "-dialog");
            if (c.cancelAfterMs >= 0 && s.clickedAt == Clock::time_point{} &&
                MsBetween(s.frozenAt, Clock::now()) >= c.cancelAfterMs) {
                s.clickedAt = Clock::now();
                ClickItem(IDCANCEL);
            }
        };
        steps.push_back([this, whilePrinting, &printer] {
            WriteProfile("[windows]\ndevice=Office,CUPS," + printer.uri() + "\n");
            headless::Backend().setPollHandler(whilePrinting);
            editing_test::LoadLines({"one line", "two lines"});
            lstrcpy(editor.file.fileName, "README.TXT");
            Command(CMD_PRINT);
        });
        steps.push_back([&c, &s] {
            s.boxAt = Clock::now();
            headless::Backend().setPollHandler(nullptr);
            EXPECT_EQ(SeeBox().text, c.message) << c.what;
            headless::SaveScreen(std::string("print-hangs-") + c.what + "-message");
            headless::Press(VK_RETURN);
        });
        steps.push_back([&c] { EXPECT_TRUE(IsWindowEnabled(editor.frame.mainWindow)) << c.what; });
    }
    RunEditor(steps);
    headless::Backend().setPollHandler(nullptr);
    PrintTestReset();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const Seen &s = seen[i];
        printers[i]->thaw();
        ASSERT_NE(s.frozenAt, Clock::time_point{})
            << c.what << ": the job never reached the printer";
        EXPECT_TRUE(s.dialogShown) << c.what;
        // The abort procedure is asked every hundredth of a second.
        EXPECT_GT(s.pollsWhileFrozen, 10) << c.what << ": the editor stopped handling messages";
        Clock::time_point from = c.cancelAfterMs >= 0 ? s.clickedAt : s.frozenAt;
        ASSERT_NE(from, Clock::time_point{}) << c.what;
        EXPECT_LT(MsBetween(from, s.boxAt), c.atMostMs) << c.what;
        // The driver counts the silence from its request, which may leave a
        // moment before the printer is stopped: the box comes no sooner than
        // that allows.
        if (c.cancelAfterMs < 0) {
            EXPECT_GE(MsBetween(from, s.boxAt), limitMs - 250) << c.what;
        }
    }
}

}  // namespace
