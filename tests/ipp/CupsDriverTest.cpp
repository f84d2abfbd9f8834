// The CUPS driver against a real IPP printer on the loopback interface
// (IppPrinter.h): the job arrives with its title and its pages, a cancel
// sends no complete job, a printer that has stopped is reported and a
// document the printer refuses fails the end of the job.
// Run by with_mdns_daemons.sh, which provides what the printer needs.
//
// Sections: a job of numbered lines; title and pages; cancels; the port;
// stopped printers; a refused document; destinations without a server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ipp/IppPrinter.h"
#include "support/PdfTools.h"
#include "win/win.h"

namespace {

using cupstest::IppPrinter;

int abortChecks = 0;
int abortAfter = -1;  // the abort procedure says stop from this check on; -1 never
BOOL CountingAbortProc(HDC, SHORT) {
    ++abortChecks;
    return abortAfter < 0 || abortChecks < abortAfter;
}

class CupsDriverTest : public testing::Test {
protected:
    void SetUp() override {
        abortChecks = 0;
        abortAfter = -1;
        ASSERT_TRUE(printer_.running()) << printer_.why();
    }

    // Starts a job on the test printer with `pages` pages of `linesPerPage`
    // numbered lines; the printer context, or 0.
    HDC StartJob(const char *title, int pages, int linesPerPage = 3) {
        HDC dc = CreateDC("CUPS", printer_.uri().c_str(), "", NULL);
        if (!dc) return 0;
        Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(CountingAbortProc), NULL);
        if (Escape(dc, STARTDOC, static_cast<SHORT>(lstrlen(title)), title, NULL) <= 0) {
            DeleteDC(dc);
            return 0;
        }
        int line = 1;
        for (int p = 0; p < pages; ++p) {
            for (int row = 0; row < linesPerPage; ++row, ++line) {
                std::string text = "line " + std::to_string(line) + " of the job";
                TextOut(dc, 0, static_cast<SHORT>(row * 50), text.c_str(),
                        static_cast<SHORT>(text.size()));
            }
            if (Escape(dc, NEWFRAME, 0, NULL, NULL) <= 0) ADD_FAILURE() << "page " << p + 1;
        }
        return dc;
    }

    IppPrinter printer_{"TamsaTest"};
};

TEST_F(CupsDriverTest, AJobArrivesWithItsTitleAndItsPages) {
    HDC dc = StartJob("Tamsa Edit - README.TXT", 3);
    ASSERT_NE(dc, 0);
    // The page is the printer's default media, at 300 units to the inch.
    SHORT width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    EXPECT_TRUE((width == 2550 && height == 3300) || (width == 2480 && height == 3508))
        << width << " x " << height;
    EXPECT_GT(Escape(dc, ENDDOC, 0, NULL, NULL), 0);
    DeleteDC(dc);
    EXPECT_GE(abortChecks, 3) << "the abort procedure is asked every page";

    std::vector<cupstest::ReceivedJob> jobs = printer_.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].name, "Tamsa Edit - README.TXT");
    EXPECT_EQ(printer_.waitForEnd(jobs[0].id, 60000), cupstest::kJobCompleted);
    std::vector<std::string> files = printer_.spooled();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(pdftools::Pages(files[0]), 3);
    EXPECT_EQ(
        pdftools::PageLines(files[0], 3),
        (std::vector<std::string>{"line 7 of the job", "line 8 of the job", "line 9 of the job"}));
}

TEST_F(CupsDriverTest, ACancelSendsNoCompleteJob) {
    struct Case {
        const char *what;
        int pages;
        int stopAt;  // the abort check that says stop; -1: ABORTDOC before ENDDOC
    };
    const Case cases[] = {
        {"ABORTDOC after the pages", 2, -1},
        {"cancelled on the second page", 4, 2},
        // The PDF of 200 pages goes in several chunks: stop after the first.
        {"cancelled during the submission", 200, 201},
    };
    for (const Case &c : cases) {
        abortChecks = 0;
        abortAfter = c.stopAt;
        HDC dc = CreateDC("CUPS", printer_.uri().c_str(), "", NULL);
        ASSERT_NE(dc, 0);
        Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(CountingAbortProc), NULL);
        ASSERT_GT(Escape(dc, STARTDOC, 6, "Cancel", NULL), 0) << c.what;
        int result = 1;
        for (int p = 0; p < c.pages && result > 0; ++p) {
            for (int row = 0; row < 60; ++row) {
                std::string text = "page " + std::to_string(p) + ", line " + std::to_string(row);
                TextOut(dc, 0, static_cast<SHORT>(row * 50), text.c_str(),
                        static_cast<SHORT>(text.size()));
            }
            result = Escape(dc, NEWFRAME, 0, NULL, NULL);
        }
        if (c.stopAt < 0) {
            EXPECT_GT(result, 0) << c.what;
            EXPECT_GT(Escape(dc, ABORTDOC, 0, NULL, NULL), 0) << c.what;
        } else if (result > 0) {
            EXPECT_EQ(Escape(dc, ENDDOC, 0, NULL, NULL), SP_APPABORT) << c.what;
        } else {
            EXPECT_EQ(result, SP_APPABORT) << c.what;
        }
        DeleteDC(dc);
    }
    std::vector<cupstest::ReceivedJob> jobs = printer_.jobs();
    ASSERT_EQ(jobs.size(), 3u);
    for (const cupstest::ReceivedJob &job : jobs)
        EXPECT_EQ(printer_.waitForEnd(job.id, 60000), cupstest::kJobCanceled) << job.id;
    for (const std::string &file : printer_.spooled())
        EXPECT_EQ(pdftools::Pages(file), -1) << file << " is a whole document";
}

TEST_F(CupsDriverTest, ThePortNamesThePrinterWhenTheDeviceNamesNone) {
    HDC dc = CreateDC("CUPS", "Office", printer_.uri().c_str(), NULL);
    ASSERT_NE(dc, 0);
    EXPECT_GT(Escape(dc, STARTDOC, 4, "Port", NULL), 0);
    EXPECT_GT(Escape(dc, NEWFRAME, 0, NULL, NULL), 0);
    EXPECT_GT(Escape(dc, ENDDOC, 0, NULL, NULL), 0);
    DeleteDC(dc);
    ASSERT_EQ(printer_.jobs().size(), 1u);
    EXPECT_EQ(printer_.jobs()[0].name, "Port");
}

TEST_F(CupsDriverTest, APrinterThatHasStoppedIsReported) {
    // Stopped before the job: STARTDOC fails.
    HDC dc = CreateDC("CUPS", printer_.uri().c_str(), "", NULL);
    ASSERT_NE(dc, 0);
    printer_.stop();
    EXPECT_LT(Escape(dc, STARTDOC, 4, "Gone", NULL), 0);
    EXPECT_LT(Escape(dc, ENDDOC, 0, NULL, NULL), 0);
    DeleteDC(dc);
}

TEST_F(CupsDriverTest, APrinterThatStopsDuringTheJobFailsItsEnd) {
    HDC dc = StartJob("Halfway", 2);
    ASSERT_NE(dc, 0);
    printer_.stop();
    EXPECT_LT(Escape(dc, ENDDOC, 0, NULL, NULL), 0);
    DeleteDC(dc);
}

TEST(CupsRefusalTest, ADocumentThePrinterRefusesFailsTheEnd) {
    IppPrinter rasterOnly("TamsaRaster", "image/pwg-raster");
    ASSERT_TRUE(rasterOnly.running()) << rasterOnly.why();
    HDC dc = CreateDC("CUPS", rasterOnly.uri().c_str(), "", NULL);
    ASSERT_NE(dc, 0);
    // The job is taken; its document is not.
    ASSERT_GT(Escape(dc, STARTDOC, 7, "Refused", NULL), 0);
    TextOut(dc, 0, 0, "text", 4);
    EXPECT_GT(Escape(dc, NEWFRAME, 0, NULL, NULL), 0);
    EXPECT_LT(Escape(dc, ENDDOC, 0, NULL, NULL), 0) << "a refused PDF reported as printed";
    DeleteDC(dc);
    EXPECT_TRUE(rasterOnly.spooled().empty());
}

TEST(CupsDestinationTest, ADestinationNoServerKnowsMakesNoContext) {
    EXPECT_EQ(CreateDC("CUPS", "no-such-queue", "", NULL), 0);
    EXPECT_EQ(CreateDC("CUPS", "", "", NULL), 0) << "a default destination without a server";
}

}  // namespace
