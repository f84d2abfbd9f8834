// SPDX-License-Identifier: MIT
// The print module's one entry point: its table (core/print/PrintModule.h).
// Everything else in the module is hidden from the program that loads it.
#include "core/print/PrintModule.h"
#include "print-module/CairoPdfPages.h"
#include "print-module/CupsDriver.h"
#include "print-module/PrinterFont.h"
#include "print-module/SystemPaperSize.h"

namespace {

int PrinterFontAscent() {
    return win::PrinterFont::Get().ascent();
}

const win::PrintModuleTable kTable = {
    .version = win::kPrintModuleVersion,
    .systemPaperSize = win::SystemPaperSize,
    .fontAscent = PrinterFontAscent,
    .createPdfPages = win::CreateCairoPdfPages,
    .createCupsDriver = win::CreateLibcupsDriver,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const win::PrintModuleTable *
TamsaPrintModuleTable() {
    return &kTable;
}
