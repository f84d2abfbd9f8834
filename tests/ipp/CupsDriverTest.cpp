// SPDX-License-Identifier: MIT
// The CUPS driver against a real IPP printer on the loopback interface
// (IppPrinter.h): the job arrives with its title and its pages, on the
// queue's paper with the user's saved options, a cancel sends no complete
// job, a printer that has stopped or hangs is reported without holding the
// caller, one that answers slowly is waited for and one whose answer stops
// short is asked again, and a document the printer refuses or aborts fails
// the end of the job.
// Run by with_private_daemons.sh, which provides what the printer needs.
//
// Sections: a job of numbered lines; title and pages; paper and saved
// options; cancels; the port; stopped, hanging, slow and cut-short
// printers; refused and aborted documents; destinations without a server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ipp/IppPrinter.h"
#include "support/PdfTools.h"
#include "win/testing/print.h"
#include "win/win.h"

namespace {

using cupstest::IppPrinter;
using Clock = std::chrono::steady_clock;

int abortChecks = 0;
int abortAfter = -1;  // the abort procedure says stop from this check on; -1 never
Clock::time_point abortFrom = Clock::time_point::max();  // ... or from this moment on
BOOL CountingAbortProc(HDC, SHORT) {
    ++abortChecks;
    return (abortAfter < 0 || abortChecks < abortAfter) && Clock::now() < abortFrom;
}

long MsSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::string FailureOf(HDC dc) {
    char reason[80];
    GetPrintFailure(dc, reason, sizeof reason);
    return reason;
}

class CupsDriverTest : public testing::Test {
protected:
    void SetUp() override {
        abortChecks = 0;
        abortAfter = -1;
        abortFrom = Clock::time_point::max();
        ASSERT_TRUE(printer_.running()) << printer_.why();
    }
    void TearDown() override { PrintTestReset(); }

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

    // One page of text as a job through the context, which is then
    // deleted: the test printer holds that one job.
    void PrintOnePage(HDC dc, const char *title) {
        ASSERT_GT(Escape(dc, STARTDOC, static_cast<SHORT>(lstrlen(title)), title, NULL), 0)
            << FailureOf(dc);
        TextOut(dc, 0, 0, "text", 4);
        EXPECT_GT(Escape(dc, NEWFRAME, 0, NULL, NULL), 0);
        EXPECT_GT(Escape(dc, ENDDOC, 0, NULL, NULL), 0) << FailureOf(dc);
        DeleteDC(dc);
        ASSERT_EQ(printer_.jobs().size(), 1u);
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

// By its name the printer is found as libcups finds any on the network
// (DNS-SD), with the options its user saved for it: the queue's A4 paper,
// exactly, and the saved two-sided printing reach the job; the PDF carries
// the job's title and the program as its creator.
TEST(CupsQueueTest, AnA4QueuePrintsA4WithTheSavedSidesInATitledPdf) {
    const char *home = std::getenv("TAMSA_TEST_HOME");
    if (!home) GTEST_SKIP() << "needs the scratch home of with_private_daemons.sh";
    if (std::getenv("TAMSA_TEST_NO_DNSSD")) GTEST_SKIP() << "no Avahi: no printer is found by name";
    IppPrinter a4("TamsaA4", {.a4TwoSided = true});
    ASSERT_TRUE(a4.running()) << a4.why();
    mkdir((std::string(home) + "/.cups").c_str(), 0700);
    std::ofstream(std::string(home) + "/.cups/lpoptions")
        << "Dest TamsaA4 sides=two-sided-long-edge printer-info=kept-off-the-job\n";
    HDC dc = CreateDC("CUPS", "TamsaA4", "", NULL);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2480);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3508);
    const char title[] = "Tamsa Edit - caf\xE9.TXT";
    ASSERT_GT(Escape(dc, STARTDOC, static_cast<SHORT>(lstrlen(title)), title, NULL), 0);
    TextOut(dc, 0, 0, "one line", 8);
    EXPECT_GT(Escape(dc, NEWFRAME, 0, NULL, NULL), 0);
    EXPECT_GT(Escape(dc, ENDDOC, 0, NULL, NULL), 0) << FailureOf(dc);
    DeleteDC(dc);
    std::remove((std::string(home) + "/.cups/lpoptions").c_str());

    std::vector<cupstest::ReceivedJob> jobs = a4.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].name, "Tamsa Edit - caf\xC3\xA9.TXT");
    EXPECT_EQ(jobs[0].sides, "two-sided-long-edge");
    EXPECT_EQ(a4.waitForEnd(jobs[0].id, 60000), cupstest::kJobCompleted);
    std::vector<std::string> files = a4.spooled();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(pdftools::Info(files[0], "Page size"), "595.2 x 841.92 pts (A4)");
    EXPECT_EQ(pdftools::Info(files[0], "Title"), "Tamsa Edit - caf\xC3\xA9.TXT");
    EXPECT_EQ(pdftools::Info(files[0], "Creator"), "Tamsa Edit");
}

// The abort procedure is asked all the while STARTDOC waits for the
// printer, as many times as a busy machine makes that wait last: the check
// that says stop is counted from the end of STARTDOC.
TEST_F(CupsDriverTest, ACancelSendsNoCompleteJob) {
    struct Case {
        const char *what;
        int pages;
        // The check after STARTDOC that says stop: one a page, then ENDDOC's
        // before the document goes; -1: ABORTDOC before ENDDOC.
        int stopAt;
    };
    const Case cases[] = {
        {"ABORTDOC after the pages", 2, -1},
        {"cancelled on the second page", 4, 2},
        {"cancelled at ENDDOC", 3, 4},
    };
    for (const Case &c : cases) {
        abortAfter = -1;
        HDC dc = CreateDC("CUPS", printer_.uri().c_str(), "", NULL);
        ASSERT_NE(dc, 0);
        Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(CountingAbortProc), NULL);
        ASSERT_GT(Escape(dc, STARTDOC, 6, "Cancel", NULL), 0) << c.what;
        abortChecks = 0;
        abortAfter = c.stopAt;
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

// A printer that hangs in the middle of a job (stopped, its connections
// still accepted) holds the escape only while the abort procedure lets it
// and the printer may stay silent: the procedure is asked all along, a
// cancel ends the escape within a second, and silence for the limit fails
// it with that reason. (The document may already sit whole in the
// connection's buffers: what the printer makes of it when it comes back
// is its own affair.)
TEST_F(CupsDriverTest, APrinterThatHangsHoldsTheJobOnlyUntilCancelOrTheLimit) {
    struct Case {
        const char *what;
        int cancelAfterMs;  // -1: never
        int result;
        const char *reason;
        long atMostMs;
    };
    const int limitMs = 2000;
    const Case cases[] = {
        {"cancelled", 300, SP_APPABORT, "", 300 + 1000},
        // The silence is counted from the last part of the document that
        // went out, which a frozen printer's buffers may still take.
        {"silent for the limit", -1, SP_ERROR, "the printer does not answer", limitMs + 2000},
    };
    PrintTestSetNoAnswerTimeout(limitMs);
    for (const Case &c : cases) {
        HDC dc = StartJob(c.what, 2);
        ASSERT_NE(dc, 0) << c.what;
        printer_.freeze();
        abortChecks = 0;
        Clock::time_point start = Clock::now();
        if (c.cancelAfterMs >= 0) abortFrom = start + std::chrono::milliseconds(c.cancelAfterMs);
        EXPECT_EQ(Escape(dc, ENDDOC, 0, NULL, NULL), c.result) << c.what;
        long took = MsSince(start);
        EXPECT_LT(took, c.atMostMs) << c.what;
        EXPECT_GE(took, c.cancelAfterMs >= 0 ? c.cancelAfterMs : limitMs) << c.what;
        EXPECT_GT(abortChecks, 5) << c.what << ": the abort procedure was not asked while waiting";
        EXPECT_EQ(FailureOf(dc), c.reason) << c.what;
        DeleteDC(dc);
        abortFrom = Clock::time_point::max();
        printer_.thaw();
        ASSERT_FALSE(printer_.jobs().empty()) << c.what;
        printer_.waitForEnd(printer_.jobs().back().id, 60000);
    }
}

// Setting the context up (the printer's paper) waits a little only for a
// printer that hangs, since nothing can be pressed then; the printer still
// gets the job once it answers again.
TEST_F(CupsDriverTest, APrinterThatHangsAtTheStartDelaysTheContextBriefly) {
    printer_.freeze();
    Clock::time_point start = Clock::now();
    HDC dc = CreateDC("CUPS", printer_.uri().c_str(), "", NULL);
    EXPECT_LT(MsSince(start), 3000);
    printer_.thaw();
    ASSERT_NE(dc, 0);
    ASSERT_NO_FATAL_FAILURE(PrintOnePage(dc, "Later"));
    EXPECT_EQ(printer_.waitForEnd(printer_.jobs()[0].id, 60000), cupstest::kJobCompleted);
}

// A printer whose answers come in pieces with pauses between them, as from
// a busy machine or over a slow network, is waited for within the
// no-answer limit: the context gets the printer's own paper (its answer
// was read whole) and the job prints.
TEST_F(CupsDriverTest, APrinterThatAnswersInPiecesIsWaitedFor) {
    cupstest::PrinterLink slow(printer_.port(), {.pieceBytes = 4096, .pauseMs = 200});
    ASSERT_TRUE(slow.running());
    PrintTestSetNoAnswerTimeout(5000);
    HDC dc = CreateDC("CUPS", slow.uri().c_str(), "", NULL);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3300);
    ASSERT_NO_FATAL_FAILURE(PrintOnePage(dc, "Pieces"));
    EXPECT_EQ(printer_.waitForEnd(printer_.jobs()[0].id, 60000), cupstest::kJobCompleted);
}

// A printer whose answer with its attributes stops short of the length it
// announced (as one answering two such requests at once can send) is asked
// again on a new connection: the context gets the printer's own paper.
TEST_F(CupsDriverTest, AnAnswerCutShortIsAskedForAgain) {
    cupstest::PrinterLink cut(printer_.port(), {.cutFirstAfter = 4000});
    ASSERT_TRUE(cut.running());
    HDC dc = CreateDC("CUPS", cut.uri().c_str(), "", NULL);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3300);
    ASSERT_NO_FATAL_FAILURE(PrintOnePage(dc, "Cut"));
}

// The document reached the printer, which then aborted the job (its print
// command failed): not printed, and the message can say why.
TEST(CupsAbortedJobTest, AJobThePrinterAbortsFailsTheEnd) {
    IppPrinter failing("TamsaFailing", {.command = "/bin/false"});
    ASSERT_TRUE(failing.running()) << failing.why();
    HDC dc = CreateDC("CUPS", failing.uri().c_str(), "", NULL);
    ASSERT_NE(dc, 0);
    ASSERT_GT(Escape(dc, STARTDOC, 7, "Aborted", NULL), 0);
    TextOut(dc, 0, 0, "text", 4);
    EXPECT_GT(Escape(dc, NEWFRAME, 0, NULL, NULL), 0);
    EXPECT_LT(Escape(dc, ENDDOC, 0, NULL, NULL), 0) << "an aborted job reported as printed";
    EXPECT_EQ(FailureOf(dc), "the printer aborted the job");
    DeleteDC(dc);
    ASSERT_EQ(failing.jobs().size(), 1u);
    EXPECT_EQ(failing.jobs()[0].state, cupstest::kJobAborted);
}

TEST(CupsRefusalTest, ADocumentThePrinterRefusesFailsTheEnd) {
    IppPrinter rasterOnly("TamsaRaster", {.formats = "image/pwg-raster"});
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
