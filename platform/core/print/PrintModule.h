// SPDX-License-Identifier: MIT
// The printer drivers' libraries (cairo, libcups, libpaper) live in a
// module of their own, loaded on the first CreateDC of a driver that needs
// them, so that a session that never prints never maps them.
//
// The module is looked for beside the executable, then in the installed
// library directory relative to it. It answers its one entry point,
// kPrintModuleEntryPoint, with the table below; a module whose table is of
// another version (an older install) is not used.
#pragma once
#include <memory>
#include <string>

#include "core/print/PdfPages.h"
#include "core/print/PrinterDriver.h"

namespace win {

constexpr int kPrintModuleVersion = 2;
constexpr char kPrintModuleEntryPoint[] = "TamsaPrintModuleTable";

struct PrintModuleTable {
    int version;  // kPrintModuleVersion of the build that made the module
    // The system's paper: Debian's libpaper setting (PAPERSIZE, PAPERCONF,
    // /etc/papersize), A4 when it names none or one it does not know.
    PageSize (*systemPaperSize)();
    // The printers' font's ascent, in device units.
    int (*fontAscent)();
    // Pages whose PDF carries the job's title (ANSI text) and the program
    // as its creator.
    std::unique_ptr<PdfPages> (*createPdfPages)(PageSize size, const std::string &title);
    // The driver "CUPS" (PrinterDrivers.h), or nullptr when no destination
    // answers to the device or the port. A job whose printer does not
    // answer for noAnswerMs fails.
    std::unique_ptr<PrinterDriver> (*createCupsDriver)(const std::string &device,
                                                       const std::string &port, int noAnswerMs);
};

// The module's table, loaded on the first call; nullptr when the module
// cannot be loaded, which is said once on stderr.
const PrintModuleTable *PrintModule();

}  // namespace win
