/*
 * Paper dimensions in points or hundredths of a millimetre become 300-per-inch device units,
 * rounded to the nearest. The system's paper goes through the same conversions, with A4 standing
 * in when libpaper gives no usable answer.
 */
#include "core/print/PaperSize.h"

#include <paper.h>

#include <cmath>
#include <cstdlib>

namespace win {

PageSize PageSizeFromPoints(double width, double height) {
    return {static_cast<int>(std::lround(width * kPrinterUnitsPerInch / 72.0)),
            static_cast<int>(std::lround(height * kPrinterUnitsPerInch / 72.0))};
}

PageSize PageSizeFromHundredthsOfMm(int width, int length) {
    return {static_cast<int>(std::lround(width * kPrinterUnitsPerInch / 2540.0)),
            static_cast<int>(std::lround(length * kPrinterUnitsPerInch / 2540.0))};
}

PageSize SystemPaperSize() {
    // A4 comes out as 2480 by 3508: 21000 * 300 / 2540 is 2480.3.
    PageSize a4 = PageSizeFromHundredthsOfMm(21000, 29700);
    if (paperinit() != 0) return a4;
    PageSize size = a4;
    if (char *name = systempapername()) {
        // An unknown name leaves size at A4.
        if (const struct paper *paper = paperinfo(name))
            size = PageSizeFromPoints(paperpswidth(paper), paperpsheight(paper));
        free(name);
    }
    paperdone();
    return size.width > 0 && size.height > 0 ? size : a4;
}

}  // namespace win
