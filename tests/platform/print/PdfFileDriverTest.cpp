// SPDX-License-Identifier: MIT
// The PDF driver end to end: pages drawn into a PDF file that poppler reads
// back, and the file written whole or not at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/FileTestSupport.h"
#include "support/PdfTools.h"
#include "win/testing/files.h"
#include "win/win.h"

namespace {

using filetest::ReadWhole;
using filetest::TempTree;

// Prints the pages through a PDF printer context; ENDDOC's result, or the
// failing escape's.
int PrintPages(const std::string &path, const std::vector<std::vector<std::string>> &pages) {
    // The file's path goes in as the port. The 0 returned for a missing context counts as failure
    // with the callers, which ask for a result above 0.
    HDC dc = CreateDC("PDF", "Office", path.c_str(), NULL);
    if (!dc) return 0;
    int result = Escape(dc, STARTDOC, 4, "Test", NULL);
    // Stops at the first escape that fails and keeps its value, since ENDDOC is then not sent.
    // Rows are 50 units apart, a sixth of an inch at 300 units to the inch. A page without rows
    // still gets its NEWFRAME and comes out blank.
    for (size_t p = 0; result > 0 && p < pages.size(); ++p) {
        for (size_t row = 0; row < pages[p].size(); ++row)
            TextOut(dc, 0, static_cast<SHORT>(row * 50), pages[p][row].c_str(),
                    static_cast<SHORT>(pages[p][row].size()));
        result = Escape(dc, NEWFRAME, 0, NULL, NULL);
    }
    if (result > 0) result = Escape(dc, ENDDOC, 0, NULL, NULL);
    DeleteDC(dc);
    return result;
}

TEST(PdfFileDriverTest, PagesComeBackAsTextOnPagesOfTheSystemPaper) {
    TempTree tree;
    std::string pdf = tree.path("out.pdf");
    std::string wide(100, 'w');  // A4 holds 82 columns and a bit: the rest is cut off
    // The literal is split after \x96 because a hex escape takes in every hex digit that follows;
    // joined, the 6 would become part of it.
    ASSERT_GT(PrintPages(pdf, {{"first page", "caf\xE9 \x80 5\x96" "6", "a\tb\tc"},
                               {},
                               {"third page", wide}}),
              0);
    EXPECT_EQ(pdftools::Pages(pdf), 3);
    EXPECT_NE(pdftools::Info(pdf, "Page size").find("(A4)"), std::string::npos)
        << pdftools::Info(pdf, "Page size");
    EXPECT_EQ(pdftools::PageLines(pdf, 1)[1], "caf\xC3\xA9 \xE2\x82\xAC 5\xE2\x80\x93" "6")
        << "Windows-1252 drawn as Unicode";
    // Tabs advance to the next multiple of 8 columns, a tenth of an inch each.
    std::string tabbed;
    // Word positions are in points, 72 to the inch. y / 12 rounded gives the row, of which 2 is
    // the one with tabs, and x * 10 / 72 gives the column: a word at x 57.6 stands in column 8.
    for (const pdftools::Word &w : pdftools::PageWords(pdf, 1))
        if (int(w.y / 12 + 0.5) == 2) tabbed += w.text + "@" + std::to_string(int(w.x * 10 / 72 + 0.5)) + " ";
    EXPECT_EQ(tabbed, "a@0 b@8 c@16 ");
    EXPECT_TRUE(pdftools::PageLines(pdf, 2).empty());
    std::vector<std::string> third = pdftools::PageLines(pdf, 3);
    ASSERT_EQ(third.size(), 2u);
    // At 30 units a column, the 83rd cell starts at 82 * 30 = 2460, still inside the 2480 of A4,
    // and the next at 2490, outside. So 83 of the 100 letters remain, the last one cut by the
    // edge.
    EXPECT_EQ(third[1], std::string(83, 'w')) << "the cells that start on the page";
}

TEST(PdfFileDriverTest, HomeIsTheTilde) {
    TempTree tree;
    const char *old = std::getenv("HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("HOME", tree.root().c_str(), 1);
    int result = PrintPages("~/home.pdf", {{"at home"}});
    // Put back before the assertion, which leaves the test at once when it fails.
    setenv("HOME", saved.c_str(), 1);
    ASSERT_GT(result, 0);
    EXPECT_EQ(pdftools::PageLines(tree.path("home.pdf"), 1), std::vector<std::string>{"at home"});
}

TEST(PdfFileDriverTest, AFileAppearsOnlyWholeAtTheEndOfTheJob) {
    TempTree tree;
    std::string pdf = tree.path("job.pdf");
    HDC dc = CreateDC("PDF", "Office", pdf.c_str(), NULL);
    Escape(dc, STARTDOC, 4, "Test", NULL);
    TextOut(dc, 0, 0, "text", 4);
    Escape(dc, NEWFRAME, 0, NULL, NULL);
    // A finished page is not enough to make the file appear; ENDDOC must have succeeded.
    EXPECT_EQ(ReadWhole(pdf), "<missing>") << "the file is there before ENDDOC";
    EXPECT_GT(Escape(dc, ENDDOC, 0, NULL, NULL), 0);
    EXPECT_EQ(ReadWhole(pdf).substr(0, 5), "%PDF-");
    DeleteDC(dc);
}

TEST(PdfFileDriverTest, AnAbandonedOrFailedJobLeavesNoFileAndTheOldOneWhole) {
    struct Case {
        const char *what;
        const char *name;  // in the tree
        bool oldFile;
        void (*act)(HDC dc);  // after STARTDOC and one page
        int endResult;        // of ENDDOC when act leaves the job open
    };
    // An endResult of 0 means ENDDOC is not sent and DeleteDC alone ends the job. After ABORTDOC
    // no job is open, so ENDDOC gives -1. In the last row "plain" is an ordinary file, so nothing
    // can be created beneath it, and ENDDOC reports this as SP_OUTOFDISK too.
    const Case cases[] = {
        {"abandoned, new file", "new.pdf", false, [](HDC dc) { Escape(dc, ABORTDOC, 0, NULL, NULL); }, -1},
        {"abandoned, old file", "old.pdf", true, [](HDC dc) { Escape(dc, ABORTDOC, 0, NULL, NULL); }, -1},
        {"deleted unfinished", "old.pdf", true, [](HDC) {}, 0},
        {"disk full, new file", "new.pdf", false, [](HDC) { FilesTestFailWritesAfter(100); }, SP_OUTOFDISK},
        {"disk full, old file", "old.pdf", true, [](HDC) { FilesTestFailWritesAfter(100); }, SP_OUTOFDISK},
        {"a directory that is a file", "plain/x.pdf", false, [](HDC) {}, SP_OUTOFDISK},
    };
    for (const Case &c : cases) {
        TempTree tree;
        tree.write("plain", "not a directory");
        std::string pdf = tree.path(c.name);
        if (c.oldFile) tree.write(c.name, "the old content");
        HDC dc = CreateDC("PDF", "Office", pdf.c_str(), NULL);
        ASSERT_NE(dc, 0) << c.what;
        Escape(dc, STARTDOC, 4, "Test", NULL);
        TextOut(dc, 0, 0, "text", 4);
        Escape(dc, NEWFRAME, 0, NULL, NULL);
        c.act(dc);
        if (c.endResult) {
            EXPECT_EQ(Escape(dc, ENDDOC, 0, NULL, NULL), c.endResult) << c.what;
        }
        DeleteDC(dc);
        // The write fault does not belong to one context, so it is cleared before the next row
        // runs.
        FilesTestReset();
        EXPECT_EQ(ReadWhole(pdf), c.oldFile ? "the old content" : "<missing>") << c.what;
        // The directory listing also catches a temporary file under another name, which reading
        // the target alone would miss.
        EXPECT_EQ(tree.names(), (c.oldFile ? std::vector<std::string>{"old.pdf", "plain"}
                                           : std::vector<std::string>{"plain"}))
            << c.what << ": something was left beside the file";
    }
}

}  // namespace
