// SPDX-License-Identifier: MIT
// The system's paper size: Debian's libpaper setting (PAPERSIZE,
// PAPERCONF, /etc/papersize), else the locale's paper (LC_PAPER), else A4.
#pragma once
#include "core/print/PrinterDriver.h"

namespace win {

PageSize SystemPaperSize();

}  // namespace win
