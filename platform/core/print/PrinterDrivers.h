// SPDX-License-Identifier: MIT
// The printer drivers CreateDC can pick, by name (case-insensitive).
#pragma once
#include <memory>
#include <string>

#include "core/print/PrinterDriver.h"

namespace win {

struct PrinterDriverEntry {
    const char *name;
    const char *description;
    // A driver for the device and port, or nullptr when it cannot start.
    std::unique_ptr<PrinterDriver> (*create)(const std::string &device, const std::string &port);
};

// The entry of that name, or nullptr.
const PrinterDriverEntry *FindPrinterDriver(const char *name);

// A printer that does not answer for this long ends its job.
constexpr int kNoAnswerTimeoutMs = 30000;
// The limit the CUPS drivers made from now on take (tests shorten it).
int &NoAnswerTimeoutMs();

// PDF and CUPS draw through the print module (PrintModule.h) and give
// nullptr when it cannot be loaded.
std::unique_ptr<PrinterDriver> CreatePdfFileDriver(const std::string &device,
                                                   const std::string &port);
std::unique_ptr<PrinterDriver> CreateCupsDriver(const std::string &device,
                                                const std::string &port);
std::unique_ptr<PrinterDriver> CreateRecordingDriver(const std::string &device,
                                                     const std::string &port);

}  // namespace win
