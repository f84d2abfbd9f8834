// The system's paper size: Debian's libpaper setting (PAPERSIZE,
// PAPERCONF, /etc/papersize), A4 when it names none or one it does not know.
#pragma once
#include "core/print/PrinterDriver.h"

namespace win {

PageSize SystemPaperSize();

}  // namespace win
