// SPDX-License-Identifier: MIT
#include "core/print/PrinterDrivers.h"

#include <strings.h>

#include "core/print/PrintModule.h"

namespace win {
namespace {

// Turns a driver name into the function that builds the driver by searching one fixed table from
// top to bottom, so a new driver needs an entry here. The CUPS entry goes through the print module
// and passes on the no-answer limit in force when the driver is created.
const PrinterDriverEntry kPrinterDrivers[] = {
    {"PDF", "a PDF file; the port is its path (\"~\" the home directory)", CreatePdfFileDriver},
    {"CUPS", "a CUPS destination or an ipp:// or ipps:// printer named by the device",
     CreateCupsDriver},
    {"RECORD", "keeps every job in memory, for tests (win/testing/print.h)", CreateRecordingDriver},
};

}  // namespace

int &NoAnswerTimeoutMs() {
    // Starts at the default on first use and is shared by the whole process.
    static int ms = kNoAnswerTimeoutMs;
    return ms;
}

std::unique_ptr<PrinterDriver> CreateCupsDriver(const std::string &device,
                                                const std::string &port) {
    const PrintModuleTable *module = PrintModule();
    return module ? module->createCupsDriver(device, port, NoAnswerTimeoutMs()) : nullptr;
}

const PrinterDriverEntry *FindPrinterDriver(const char *name) {
    if (!name) return nullptr;
    for (const PrinterDriverEntry &entry : kPrinterDrivers)
        if (strcasecmp(entry.name, name) == 0) return &entry;
    return nullptr;
}

}  // namespace win
