// SPDX-License-Identifier: MIT
// The driver "CUPS": PDF jobs submitted to a CUPS destination or an IPP
// printer (CupsDriver.cpp).
#pragma once
#include <memory>
#include <string>

#include "core/print/PrinterDriver.h"

namespace win {

// A driver for the destination the device names, else the port; nullptr
// when neither names one. A job whose printer stays silent for noAnswerMs
// fails, "the printer does not answer".
std::unique_ptr<PrinterDriver> CreateLibcupsDriver(const std::string &device,
                                                   const std::string &port, int noAnswerMs);

}  // namespace win
