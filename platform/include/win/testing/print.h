// SPDX-License-Identifier: MIT
// Test hooks of the printers. The driver "RECORD" (CreateDC("RECORD",
// device, port, NULL)) prints nothing: it keeps every job it is given, and
// it can be told to fail the way a real printer does.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct PrintTestText {
    int x = 0, y = 0;
    std::string text;
};

struct PrintTestJob {
    std::string device, port;  // as CreateDC was given them
    std::string title;         // STARTDOC's
    std::vector<std::vector<PrintTestText>> pages;  // one per NEWFRAME the driver took
    bool ended = false;    // ENDDOC delivered it
    bool dropped = false;  // abandoned: cancelled, failed or deleted unfinished
};

// Every job the RECORD driver has started since the last reset, oldest first.
const std::vector<PrintTestJob> &PrintTestJobs();
// The RECORD driver's page in device units (300 to the inch); 0, 0: the
// system's paper.
void PrintTestSetPage(int width, int height);
// Faults: STARTDOC is refused; the Nth NEWFRAME of a job (1 = the first)
// fails with SP_ERROR (0: none); ENDDOC fails with SP_ERROR.
void PrintTestRefuseStartDoc(bool refuse);
void PrintTestFailNewFrame(int n);
void PrintTestFailEndDoc(bool fail);
// Called with the page's number (from 1) each time the RECORD driver takes
// a page, before the abort procedure is asked: a test acts "during printing"
// here (a click on Cancel, a look at the windows).
void PrintTestOnPage(std::function<void(int page)> handler);
// How long a CUPS printer may stay silent before its job fails, for CUPS
// printer contexts made from now on (0: the usual 30 seconds).
void PrintTestSetNoAnswerTimeout(int ms);
// Every setting and record back to its start.
void PrintTestReset();
