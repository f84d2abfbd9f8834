// SPDX-License-Identifier: MIT
// What a printer device context holds besides the GDI state every context
// has: its driver, the application's abort procedure, the job in progress
// and the text of the page being filled.
//
// The escapes and their values:
//   SETABORTPROC  the procedure asked while the driver works          1
//   STARTDOC      opens a job titled by the text given                 >0, or SP_ERROR
//   NEWFRAME      hands the page to the driver and starts a new one    >0, SP_APPABORT when the
//                                                                      abort procedure said stop,
//                                                                      or the driver's SP_ error
//   ENDDOC        delivers the job                                     >0, or the driver's SP_ error
//   ABORTDOC      drops the job                                        1
// Any other escape is not supported and gives 0. After a failure or an
// abandon the job is over: NEWFRAME and ENDDOC give SP_ERROR until the
// next STARTDOC. A context deleted with a job open drops that job. The
// driver's reason for the last failure stays readable (failure()) until
// the next STARTDOC.
#pragma once
#include <memory>
#include <string>

#include "core/print/PrinterDriver.h"
#include "win/types.h"

namespace win {

class PrinterContext {
public:
    PrinterContext(HDC handle, std::unique_ptr<PrinterDriver> driver);
    ~PrinterContext();
    PrinterContext(const PrinterContext &) = delete;
    PrinterContext &operator=(const PrinterContext &) = delete;

    // True while an escape runs (its abort procedure may pump messages):
    // the context must not be deleted then.
    bool busy() const { return busy_; }
    // SP_OUTOFMEMORY, the job ended, when memory runs out on the way.
    int escape(SHORT code, SHORT count, LPCSTR inData);
    // Text drawn while a job is open goes on the current page.
    void textOut(int x, int y, LPCSTR text, int count);
    void textMetrics(TEXTMETRIC &metrics) const;
    const std::string &failure() const { return failure_; }
    SHORT deviceCaps(SHORT index) const;

private:
    int dispatch(SHORT code, SHORT count, LPCSTR inData);
    int startDoc(SHORT count, LPCSTR title);
    int newFrame();
    int endDoc();
    int abortDoc();
    bool keepGoing();
    int failed(int result);

    HDC handle_;
    std::unique_ptr<PrinterDriver> driver_;
    ABORTPROCFN abortProc_ = nullptr;
    bool jobOpen_ = false;
    bool busy_ = false;
    bool pageLost_ = false;  // a text of the page found no memory
    PrintedPage page_;
    std::string failure_;
};

}  // namespace win
