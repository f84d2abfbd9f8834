// The system's paper size: Debian's libpaper setting (PAPERSIZE,
// PAPERCONF, /etc/papersize), A4 when it names none or one it does not know.
#pragma once
#include "core/print/PrinterDriver.h"

namespace win {

PageSize SystemPaperSize();
// A size given in points (1/72 inch) or hundredths of a millimetre, in
// device units.
PageSize PageSizeFromPoints(double width, double height);
PageSize PageSizeFromHundredthsOfMm(int width, int length);

}  // namespace win
