/*
 * Asks libpaper for the system's paper and converts its size from points, keeping A4 whenever a
 * step gives no answer.
 */
#include "print-module/SystemPaperSize.h"

#include <paper.h>

#include <cstdlib>

#include "core/print/PaperSize.h"

namespace win {

PageSize SystemPaperSize() {
    PageSize a4 = A4PaperSize();
    if (paperinit() != 0) return a4;
    PageSize size = a4;
    if (char *name = systempapername()) {
        if (const struct paper *paper = paperinfo(name))
            size = PageSizeFromPoints(paperpswidth(paper), paperpsheight(paper));
        // The name is malloc'ed and belongs to the caller.
        free(name);
    }
    paperdone();
    return size.width > 0 && size.height > 0 ? size : a4;
}

}  // namespace win
