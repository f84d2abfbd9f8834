// SPDX-License-Identifier: MIT
// Paper sizes in device units, from the units paper is measured in.
#pragma once
#include <cmath>

#include "core/print/PrinterDriver.h"

namespace win {

// A size given in points (1/72 inch).
inline PageSize PageSizeFromPoints(double width, double height) {
    return {static_cast<int>(std::lround(width * kPrinterUnitsPerInch / 72.0)),
            static_cast<int>(std::lround(height * kPrinterUnitsPerInch / 72.0))};
}

// A size given in hundredths of a millimetre.
inline PageSize PageSizeFromHundredthsOfMm(int width, int length) {
    return {static_cast<int>(std::lround(width * kPrinterUnitsPerInch / 2540.0)),
            static_cast<int>(std::lround(length * kPrinterUnitsPerInch / 2540.0))};
}

inline PageSize A4PaperSize() {
    return PageSizeFromHundredthsOfMm(21000, 29700);
}

}  // namespace win
