// SPDX-License-Identifier: MIT
#include "core/print/PrinterContext.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "win/constants.h"

namespace win {

// Runs one print job at a time on a driver it owns. STARTDOC opens the job, textOut collects text
// in page_, NEWFRAME hands that page to the driver, and ENDDOC or ABORTDOC closes the job.
// jobOpen_ guards these steps, and the driver's calls can ask the program's abort procedure
// through keepGoing whether to go on.
PrinterContext::PrinterContext(HDC handle, std::unique_ptr<PrinterDriver> driver)
    : handle_(handle), driver_(std::move(driver)) {}

PrinterContext::~PrinterContext() {
    if (jobOpen_) driver_->abortDoc();
}

// Memory running out in the driver (its page, its file) ends the job:
// SP_OUTOFMEMORY, as a page the text could not be kept for does.
int PrinterContext::escape(SHORT code, SHORT count, LPCSTR inData) {
    if (busy_) return SP_ERROR;  // an escape from inside the abort procedure
    busy_ = true;
    int result = 0;
    try {
        // A page that lost text is not sent to the driver; its NEWFRAME reports the shortage
        // instead.
        result = (code == NEWFRAME && pageLost_) ? SP_OUTOFMEMORY : dispatch(code, count, inData);
    } catch (const std::bad_alloc &) {
        result = SP_OUTOFMEMORY;
    }
    if (result == SP_OUTOFMEMORY) {
        // newFrame and endDoc have already cleared jobOpen_ when they return a failure, so the
        // driver is not told to abort twice.
        if (jobOpen_) driver_->abortDoc();
        jobOpen_ = false;
        page_.clear();
        pageLost_ = false;
    }
    busy_ = false;
    return result;
}

int PrinterContext::dispatch(SHORT code, SHORT count, LPCSTR inData) {
    int result = 0;
    switch (code) {
        case SETABORTPROC:
            // The procedure's address arrives in the data pointer, and a null pointer removes the
            // procedure.
            abortProc_ = reinterpret_cast<ABORTPROCFN>(const_cast<char *>(inData));
            result = 1;
            break;
        case STARTDOC:
            result = startDoc(count, inData);
            break;
        case NEWFRAME:
            result = newFrame();
            break;
        case ENDDOC:
            result = endDoc();
            break;
        case ABORTDOC:
            result = abortDoc();
            break;
    }
    return result;
}

int PrinterContext::startDoc(SHORT count, LPCSTR title) {
    if (jobOpen_) return SP_ERROR;
    std::string name;
    // A positive count is an upper limit, and the title still ends at an earlier terminator.
    // Otherwise the whole string is taken.
    if (title) name.assign(title, count > 0 ? strnlen(title, count) : std::strlen(title));
    page_.clear();
    failure_.clear();
    int result = driver_->startDoc(name, [this] { return keepGoing(); });
    jobOpen_ = result > 0;
    return result > 0 ? result : failed(result);
}

int PrinterContext::newFrame() {
    if (!jobOpen_) return SP_ERROR;
    int result = driver_->page(page_, [this] { return keepGoing(); });
    // The text is dropped whether or not the driver took the page, so the next page starts empty.
    page_.clear();
    // The abort procedure is asked once a page at least, so that a job of
    // short pages still sees a cancel.
    if (result > 0 && !keepGoing()) result = SP_APPABORT;
    if (result <= 0) {
        // The reason is fetched before abortDoc, while the driver still has the failed job.
        int code = failed(result);
        driver_->abortDoc();
        jobOpen_ = false;
        return code;
    }
    return result;
}

int PrinterContext::endDoc() {
    if (!jobOpen_) return SP_ERROR;
    jobOpen_ = false;
    int result = driver_->endDoc([this] { return keepGoing(); });
    if (result <= 0) {
        int code = failed(result);
        driver_->abortDoc();
        return code;
    }
    return result;
}

// A failure's escape value, the driver's reason kept beside it.
int PrinterContext::failed(int result) {
    // A driver's 0 becomes SP_ERROR (-1), while lower codes pass unchanged: SP_OUTOFDISK (-4)
    // stays -4. Callers can thus take any negative result as failure.
    failure_ = driver_->failure();
    return std::min(result, static_cast<int>(SP_ERROR));
}

int PrinterContext::abortDoc() {
    if (jobOpen_) driver_->abortDoc();
    jobOpen_ = false;
    page_.clear();
    return 1;
}

// Without an abort procedure the job goes on. With one, a return of zero cancels it.
bool PrinterContext::keepGoing() {
    return !abortProc_ || abortProc_(handle_, 0) != 0;
}

// Text is only recorded here and reaches the driver at NEWFRAME. Outside a job it is ignored.
void PrinterContext::textOut(int x, int y, LPCSTR text, int count) {
    if (!jobOpen_ || count <= 0) return;
    try {
        page_.push_back({x, y, std::string(text, count)});
    } catch (const std::bad_alloc &) {
        pageLost_ = true;  // the page's NEWFRAME ends the job
    }
}

void PrinterContext::textMetrics(TEXTMETRIC &tm) const {
    int ascent = driver_->fontAscent();
    tm = TEXTMETRIC{};
    tm.tmHeight = kPrinterLineHeight;
    tm.tmAscent = static_cast<SHORT>(ascent);
    // Ascent and descent add up to the line height, whatever ascent the driver reports.
    tm.tmDescent = static_cast<SHORT>(kPrinterLineHeight - ascent);
    tm.tmAveCharWidth = kPrinterCharWidth;
    tm.tmMaxCharWidth = kPrinterCharWidth;
    tm.tmWeight = 400;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    tm.tmPitchAndFamily = 0x30;  // fixed pitch, modern family
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = kPrinterUnitsPerInch;
}

SHORT PrinterContext::deviceCaps(SHORT index) const {
    PageSize page = driver_->pageSize();
    // Values are held to 0 to 32767, so a very large page cannot wrap to a negative SHORT.
    auto clamp = [](long value) { return static_cast<SHORT>(std::clamp(value, 0L, 32767L)); };
    switch (index) {
        case TECHNOLOGY:
            return DT_RASPRINTER;
        case HORZSIZE:
            // Converts device units to whole millimetres at 25.4 to the inch, dropping the
            // fraction: a page two inches wide gives 508 / 10 = 50.
            return clamp(page.width * 254L / (10L * kPrinterUnitsPerInch));
        case VERTSIZE:
            return clamp(page.height * 254L / (10L * kPrinterUnitsPerInch));
        case HORZRES:
            return clamp(page.width);
        case VERTRES:
            return clamp(page.height);
        case LOGPIXELSX:
        case LOGPIXELSY:
            return kPrinterUnitsPerInch;
        default:
            return 0;
    }
}

}  // namespace win
