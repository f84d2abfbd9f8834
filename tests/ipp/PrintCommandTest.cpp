// The Print command of the real program to a real IPP printer: the
// profile's entry names a queue where the port stands, and the document
// arrives whole, titled with its name, on the printer's pages.
#include <string>
#include <vector>

#include "core/System.h"
#include "editor/editing/EditingTestSupport.h"
#include "frame/Commands.h"
#include "ipp/IppPrinter.h"
#include "support/EditorHarness.h"
#include "support/PdfTools.h"

namespace {

using PrintCommandTest = EditorTest;

TEST_F(PrintCommandTest, TheDocumentArrivesTitledWithItsName) {
    cupstest::IppPrinter printer("TamsaEdit");
    ASSERT_TRUE(printer.running()) << printer.why();
    WriteProfile("[windows]\ndevice=Office,CUPS," + printer.uri() + "\n");
    std::vector<std::string> lines;
    for (int i = 1; i <= 150; ++i) lines.push_back("line " + std::to_string(i));
    HWND focusAfter = 0;
    RunEditor({[&] {
                   editing_test::LoadLines(lines);
                   lstrcpy(editor.fileName, "README.TXT");
                   PostMessage(editor.mainWindow, WM_COMMAND, CMD_PRINT, 0);
               },
               [&] { focusAfter = win::Sys().windows.topLevelOf(GetFocus()); }});
    EXPECT_EQ(focusAfter, editor.mainWindow) << "a message box after the job";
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
