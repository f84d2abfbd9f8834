// SPDX-License-Identifier: MIT
// Printer device contexts: the driver chosen by name, the page and font a
// printer reports, and the escapes' values in every order a program may
// send them, through the RECORD driver (and the PDF driver for the
// system's paper, which the recording driver does not take).
//
// Sections: the driver by name; page and font; the escapes in order; text
// on its page; the abort procedure; driver failures; deletion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "win/testing/print.h"
#include "win/win.h"

namespace {

// Exercises printer contexts through CreateDC, Escape, TextOut and DeleteDC, and compares what
// they return and record with tables of expected values. Jobs sent to the RECORD driver are read
// from PrintTestJobs, which still holds them after the context is deleted. That list, the faults
// and the page size are shared by the whole process, so the fixture resets them around each test,
// and tables that look at jobs also reset them for each row. Tests that change the environment
// save it and put it back.
int abortChecks = 0;
BOOL abortAnswer = TRUE;
// The escape takes a bare function pointer, so the count and the answer live outside any object.
// TRUE lets the job go on and FALSE ends it.
BOOL CountingAbortProc(HDC, SHORT) {
    ++abortChecks;
    return abortAnswer;
}

class PrinterContextTest : public testing::Test {
protected:
    void SetUp() override {
        PrintTestReset();
        abortChecks = 0;
        abortAnswer = TRUE;
    }
    // Resetting here as well keeps a page size or fault set by the last test from reaching tests
    // outside this fixture.
    void TearDown() override { PrintTestReset(); }
};

TEST_F(PrinterContextTest, CreateDcPicksTheDriverByNameWhateverItsCase) {
    struct Case {
        const char *driver, *device, *port;
        bool made;
    };
    // The name decides alone whether a driver is found, in any mix of cases; an unknown, empty or
    // null name gives no context. The port matters only to the PDF driver here.
    const Case cases[] = {
        {"RECORD", "Office", "LPT1:", true}, {"record", "Office", "", true},
        {"Record", "", "", true},            {"OFFDRV", "Office", "LPT1:", false},
        {"", "Office", "LPT1:", false},      {nullptr, "Office", "LPT1:", false},
        {"PDF", "Office", "", false},  // a PDF file needs a path
        {"pdf", "Office", "/tmp/x.pdf", true},
    };
    for (const Case &c : cases) {
        HDC dc = CreateDC(c.driver, c.device, c.port, NULL);
        EXPECT_EQ(dc != 0, c.made) << (c.driver ? c.driver : "(null)") << "," << c.port;
        if (dc) {
            EXPECT_TRUE(DeleteDC(dc));
            // The first call ends the handle, so the second must report failure.
            EXPECT_FALSE(DeleteDC(dc)) << "deleted twice";
        }
    }
}

TEST_F(PrinterContextTest, ReportsItsPageInDeviceUnitsAndThePicaFont) {
    PrintTestSetPage(2550, 3300);  // US Letter at 300 to the inch
    HDC dc = CreateDC("RECORD", "Office", "", NULL);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    // 2550 / 300 is 8.5 inches or 215.9 mm, and the fraction is dropped.
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 215);  // millimetres
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, 50) << "6 lines to the inch";
    EXPECT_EQ(tm.tmAveCharWidth, 30) << "10 characters to the inch";
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GT(tm.tmAscent, tm.tmDescent);
    // Four characters of 30 units each; the low word holds the width.
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "abcd", 4)), 120);
    DeleteDC(dc);
}

// The drivers that put ink on paper take the system's paper; the recording
// driver's page is A4 unless a test sets another.
TEST_F(PrinterContextTest, PageSizeFollowsTheSystemPaperAndIsA4WithoutOne) {
    struct Case {
        const char *papersize;
        int width, height;
    };
    // Sizes are in units of 1/300 inch, rounded to the nearest: A4 is 210 by 297 mm, and 210 /
    // 25.4 * 300 = 2480.3 gives 2480, while 297 mm gives 3507.9 and so 3508. A paper name that is
    // not known falls back to A4.
    const Case cases[] = {{"a4", 2480, 3508}, {"letter", 2550, 3300}, {"no-such-paper", 2480, 3508}};
    const char *old = std::getenv("PAPERSIZE");
    std::string saved = old ? old : "";
    for (const Case &c : cases) {
        setenv("PAPERSIZE", c.papersize, 1);
        HDC dc = CreateDC("PDF", "Office", "/tmp/never-written.pdf", NULL);
        // The checks in this loop are EXPECTs, which carry on after a failure, so the restoring of
        // PAPERSIZE below is always reached.
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width) << c.papersize;
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height) << c.papersize;
        DeleteDC(dc);
        HDC record = CreateDC("RECORD", "Office", "", NULL);
        EXPECT_EQ(GetDeviceCaps(record, HORZRES), 2480) << c.papersize;
        EXPECT_EQ(GetDeviceCaps(record, VERTRES), 3508) << c.papersize;
        DeleteDC(record);
    }
    // A variable that was not set is removed again, since being set to nothing is a different
    // state.
    if (old)
        setenv("PAPERSIZE", saved.c_str(), 1);
    else
        unsetenv("PAPERSIZE");
}

// Without a libpaper setting (no PAPERSIZE, no papersize file) the paper is
// the locale's: Letter in the United States (in whole millimetres, as the
// locale gives it), A4 in the C locale.
TEST_F(PrinterContextTest, WithoutALibpaperSettingThePaperIsTheLocales) {
    // mkdtemp writes the directory's final name over the X's, so this must be a writable array.
    char scratch[] = "/tmp/tamsa-locale-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    std::string locales = scratch;
    // The locale is built in the scratch directory, so the test does not depend on which locales
    // are installed.
    std::string make = "localedef -i en_US -f UTF-8 '" + locales + "/en_US.UTF-8' >/dev/null 2>&1";
    bool made = std::system(make.c_str()) == 0;
    struct Saved {
        const char *name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
    // The flag beside the value keeps an unset variable apart from an empty one, so that each is
    // restored as it was.
    for (const char *name : {"PAPERSIZE", "PAPERCONF", "LC_PAPER", "LC_ALL", "LOCPATH"}) {
        const char *value = std::getenv(name);
        saved.push_back({name, value ? value : "", value != nullptr});
    }
    struct Case {
        const char *paper;
        int width, height;
    };
    // In whole millimetres Letter is 216 by 279: 216 / 25.4 * 300 = 2551.2 and 279 / 25.4 * 300 =
    // 3295.3. That is why the numbers differ from the 2550 by 3300 of the paper named "letter".
    const Case cases[] = {{"en_US.UTF-8", 2551, 3295}, {"C", 2480, 3508}};
    if (made) {
        unsetenv("PAPERSIZE");
        // LC_ALL overrides LC_PAPER, so while it was set the rows below would have no effect.
        unsetenv("LC_ALL");
        // Names a file that does not exist, so that a papersize file on the machine cannot decide
        // the result.
        setenv("PAPERCONF", (locales + "/no-papersize").c_str(), 1);
        setenv("LOCPATH", locales.c_str(), 1);
        for (const Case &c : cases) {
            setenv("LC_PAPER", c.paper, 1);
            HDC dc = CreateDC("PDF", "Office", "/tmp/never-written.pdf", NULL);
            EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width) << c.paper;
            EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height) << c.paper;
            DeleteDC(dc);
        }
    }
    // Restoring and cleaning up come before GTEST_SKIP, which returns from the test.
    for (const Saved &v : saved)
        if (v.set)
            setenv(v.name, v.value.c_str(), 1);
        else
            unsetenv(v.name);
    std::system(("rm -rf '" + locales + "'").c_str());
    if (!made) GTEST_SKIP() << "localedef could not make en_US.UTF-8 (the locales' sources missing)";
}

// Escapes sent in order, and what each returned.
enum Step { kSetAbort, kStart, kText, kFrame, kEnd, kAbortDoc, kUnknown };
// Each step adds exactly one result, so results line up with steps by index. A failing step does
// not stop the rest: what the later escapes return after a failure is part of what the tests
// check.
std::vector<int> Send(HDC dc, const std::vector<Step> &steps) {
    std::vector<int> results;
    for (Step s : steps) {
        switch (s) {
            case kSetAbort:
                // SETABORTPROC takes the procedure's address in the data argument, hence the cast
                // to a string pointer.
                results.push_back(Escape(dc, SETABORTPROC, 0,
                                         reinterpret_cast<LPCSTR>(CountingAbortProc), NULL));
                break;
            case kStart:
                results.push_back(Escape(dc, STARTDOC, 9, "Job title", NULL));
                break;
            case kText:
                results.push_back(TextOut(dc, 30, 50, "line", 4));
                break;
            case kFrame:
                results.push_back(Escape(dc, NEWFRAME, 0, NULL, NULL));
                break;
            case kEnd:
                results.push_back(Escape(dc, ENDDOC, 0, NULL, NULL));
                break;
            case kAbortDoc:
                results.push_back(Escape(dc, ABORTDOC, 0, NULL, NULL));
                break;
            case kUnknown:
                results.push_back(Escape(dc, 99, 0, NULL, NULL));
                break;
        }
    }
    return results;
}

TEST_F(PrinterContextTest, EscapesGiveThePlatformsValuesInEveryOrder) {
    struct Case {
        const char *what;
        std::vector<Step> steps;
        std::vector<int> results;
        int pages;
        bool ended, dropped;
    };
    // NEWFRAME and ENDDOC give -1 while no job is open, and so does STARTDOC while one is. In the
    // second row the first two steps fail, then a job starts and ends with 0 pages. In the last
    // row the page finished before ABORTDOC still counts, so pages is 1 although the job is
    // dropped.
    const Case cases[] = {
        {"a job of two pages", {kSetAbort, kStart, kText, kFrame, kText, kFrame, kEnd},
         {1, 1, 1, 1, 1, 1, 1}, 2, true, false},
        {"pages and the end before a job", {kFrame, kEnd, kStart, kEnd}, {-1, -1, 1, 1}, 0, true,
         false},
        {"a second STARTDOC", {kStart, kStart, kEnd}, {1, -1, 1}, 0, true, false},
        {"an escape not supported", {kUnknown}, {0}, -1, false, false},
        {"ABORTDOC drops the job", {kStart, kText, kFrame, kAbortDoc, kFrame, kEnd},
         {1, 1, 1, 1, -1, -1}, 1, false, true},
    };
    for (const Case &c : cases) {
        PrintTestReset();
        HDC dc = CreateDC("RECORD", "Office", "LPT1:", NULL);
        EXPECT_EQ(Send(dc, c.steps), c.results) << c.what;
        DeleteDC(dc);
        // A negative page count marks a row that must not record a job at all, unlike 0, a job
        // without pages.
        if (c.pages < 0) {
            EXPECT_TRUE(PrintTestJobs().empty()) << c.what;
            continue;
        }
        // Exactly one job, also where a second STARTDOC was sent: the refused one must not leave a
        // record.
        ASSERT_EQ(PrintTestJobs().size(), 1u) << c.what;
        const PrintTestJob &job = PrintTestJobs()[0];
        EXPECT_EQ(job.title, "Job title") << c.what;
        EXPECT_EQ(job.device + "," + job.port, "Office,LPT1:") << c.what;
        EXPECT_EQ(static_cast<int>(job.pages.size()), c.pages) << c.what;
        EXPECT_EQ(job.ended, c.ended) << c.what;
        EXPECT_EQ(job.dropped, c.dropped) << c.what;
    }
}

TEST_F(PrinterContextTest, TextLandsOnItsPageAtDevicePositions) {
    HDC dc = CreateDC("RECORD", "Office", "", NULL);
    // Drawn before STARTDOC, this text must appear nowhere, which the count of 2 texts on the
    // first page checks.
    TextOut(dc, 0, 0, "before the job is dropped", 25);
    Escape(dc, STARTDOC, 5, "Title and more", NULL);  // the count bounds the title
    TextOut(dc, 0, 0, "first\tline", 10);
    // The count bounds the text, so 3 of "second" records "sec". The negative x is recorded as
    // given, not clipped to the page.
    TextOut(dc, -30, 50, "second", 3);
    Escape(dc, NEWFRAME, 0, NULL, NULL);
    TextOut(dc, 0, 0, "page two", 8);
    Escape(dc, NEWFRAME, 0, NULL, NULL);
    Escape(dc, ENDDOC, 0, NULL, NULL);
    DeleteDC(dc);
    ASSERT_EQ(PrintTestJobs().size(), 1u);
    const PrintTestJob &job = PrintTestJobs()[0];
    EXPECT_EQ(job.title, "Title");
    ASSERT_EQ(job.pages.size(), 2u);
    ASSERT_EQ(job.pages[0].size(), 2u);
    EXPECT_EQ(job.pages[0][0].text, "first\tline");
    EXPECT_EQ(job.pages[0][1].x, -30);
    EXPECT_EQ(job.pages[0][1].y, 50);
    EXPECT_EQ(job.pages[0][1].text, "sec");
    ASSERT_EQ(job.pages[1].size(), 1u);
    EXPECT_EQ(job.pages[1][0].text, "page two");
}

TEST_F(PrinterContextTest, TheAbortProcedureIsAskedEveryPageAndCanEndTheJob) {
    HDC dc = CreateDC("RECORD", "Office", "", NULL);
    EXPECT_EQ(Send(dc, {kSetAbort, kStart, kFrame, kFrame, kFrame}), (std::vector<int>{1, 1, 1, 1, 1}));
    // A lower bound, as the driver may ask more often than once for each of the three pages.
    EXPECT_GE(abortChecks, 3);
    abortAnswer = FALSE;
    // The answer changes in the middle of the job. The first NEWFRAME reports SP_APPABORT and
    // drops the job; the next two escapes find no open job and give SP_ERROR.
    EXPECT_EQ(Send(dc, {kFrame, kFrame, kEnd}), (std::vector<int>{SP_APPABORT, SP_ERROR, SP_ERROR}));
    DeleteDC(dc);
    EXPECT_TRUE(PrintTestJobs()[0].dropped);
    EXPECT_FALSE(PrintTestJobs()[0].ended);
}

TEST_F(PrinterContextTest, DriverFailuresEndTheJob) {
    struct Case {
        const char *what;
        void (*fault)();
        std::vector<int> results;  // STARTDOC, NEWFRAME, NEWFRAME, ENDDOC
        bool started, ended, dropped;
    };
    // After a failure the job is gone, so the escapes that follow give -1 too: with STARTDOC
    // refused all four fail, and when the second NEWFRAME fails ENDDOC has nothing left to end.
    // Only a job that was started leaves a record, marked as dropped.
    const Case cases[] = {
        {"STARTDOC refused", [] { PrintTestRefuseStartDoc(true); }, {-1, -1, -1, -1}, false, false,
         false},
        {"the second NEWFRAME fails", [] { PrintTestFailNewFrame(2); }, {1, 1, -1, -1}, true, false,
         true},
        {"ENDDOC fails", [] { PrintTestFailEndDoc(true); }, {1, 1, 1, -1}, true, false, true},
    };
    for (const Case &c : cases) {
        // The reset clears the previous row's job and fault, so it has to come before the new
        // fault is set.
        PrintTestReset();
        c.fault();
        HDC dc = CreateDC("RECORD", "Office", "", NULL);
        EXPECT_EQ(Send(dc, {kStart, kFrame, kFrame, kEnd}), c.results) << c.what;
        DeleteDC(dc);
        ASSERT_EQ(PrintTestJobs().size(), c.started ? 1u : 0u) << c.what;
        if (!c.started) continue;
        EXPECT_EQ(PrintTestJobs()[0].ended, c.ended) << c.what;
        EXPECT_EQ(PrintTestJobs()[0].dropped, c.dropped) << c.what;
    }
}

TEST_F(PrinterContextTest, DeletingTheContextDropsAnUnfinishedJob) {
    HDC dc = CreateDC("RECORD", "Office", "", NULL);
    Send(dc, {kStart, kText, kFrame});
    // Deleting succeeds even with a job open; the job never saw ENDDOC and is recorded as dropped.
    EXPECT_TRUE(DeleteDC(dc));
    ASSERT_EQ(PrintTestJobs().size(), 1u);
    EXPECT_TRUE(PrintTestJobs()[0].dropped);
    // 0 differs from the -1 a live context gives when an escape comes out of order.
    EXPECT_EQ(Escape(dc, STARTDOC, 1, "x", NULL), 0) << "an escape on a deleted context";
}

}  // namespace
