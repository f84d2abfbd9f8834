// SPDX-License-Identifier: MIT
// CreateDC, DeleteDC, Escape and GetPrintFailure: the printer device
// contexts.
#include <algorithm>
#include <cstring>

#include "core/System.h"
#include "core/print/PrinterContext.h"
#include "core/print/PrinterDrivers.h"
#include "win/win.h"

using namespace win;

// A printer context is an ordinary device context with a PrinterContext attached, to which Escape
// passes its calls. The driver is made first, so an unknown driver or a refused port uses up no
// handle, and if no handle is left the driver is freed on return.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void *) {
    const PrinterDriverEntry *entry = FindPrinterDriver(driver);
    if (!entry) return 0;
    std::unique_ptr<PrinterDriver> made = entry->create(device ? device : "", port ? port : "");
    if (!made) return 0;
    GdiObjects &gdi = Sys().gdi;
    HDC dc = gdi.createDC(0, false);
    if (!dc) return 0;
    gdi.dc(dc)->printer = std::make_unique<PrinterContext>(dc, std::move(made));
    return dc;
}

BOOL DeleteDC(HDC dc) {
    DeviceContext *context = Sys().gdi.dc(dc);
    if (!context || context->window) return FALSE;  // a window's context goes with ReleaseDC
    // The abort procedure runs inside an escape, and deleting the context there would destroy the
    // object still executing.
    if (context->printer && context->printer->busy()) return FALSE;
    return Sys().gdi.deleteDC(dc);
}

SHORT Escape(HDC dc, SHORT escape, SHORT count, LPCSTR inData, void *) {
    DeviceContext *context = Sys().gdi.dc(dc);
    if (!context || !context->printer) return 0;
    return static_cast<SHORT>(context->printer->escape(escape, count, inData));
}

// The reason is cut to fit and always terminated: a size of 10 holds at most 9 characters. The
// length returned leaves out the terminator.
SHORT GetPrintFailure(HDC dc, LPSTR out, SHORT size) {
    if (!out || size <= 0) return 0;
    DeviceContext *context = Sys().gdi.dc(dc);
    const std::string reason = context && context->printer ? context->printer->failure() : "";
    size_t length = std::min(reason.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, reason.data(), length);
    out[length] = '\0';
    return static_cast<SHORT>(length);
}
