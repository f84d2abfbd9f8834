// SPDX-License-Identifier: MIT
#include "print-module/SystemPaperSize.h"

#include <langinfo.h>
#include <locale.h>
#include <paper.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "core/print/PaperSize.h"

namespace win {
namespace {

// True when the user or the system names a paper for libpaper: PAPERSIZE,
// or the file PAPERCONF names (/etc/papersize when it names none). Without
// one libpaper falls back to its own built-in choice, which the locale
// overrules.
bool LibpaperNamesAPaper() {
    const char *size = std::getenv("PAPERSIZE");
    if (size && *size) return true;
    const char *conf = std::getenv("PAPERCONF");
    return access(conf && *conf ? conf : "/etc/papersize", R_OK) == 0;
}

PageSize LibpaperSize() {
    PageSize size;
    if (paperinit() != 0) return size;
    if (char *name = systempapername()) {
        if (const struct paper *paper = paperinfo(name))
            size = PageSizeFromPoints(paperpswidth(paper), paperpsheight(paper));
        free(name);
    }
    paperdone();
    return size;
}

// The paper of the user's locale (LC_PAPER), in whole millimetres.
PageSize LocalePaperSize() {
    PageSize size;
    locale_t locale = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
    if (!locale) return size;
    // glibc answers these two items with a 32-bit number where the
    // pointer stands.
    auto millimetres = [locale](nl_item item) {
        return static_cast<int>(
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(nl_langinfo_l(item, locale))));
    };
    size = PageSizeFromHundredthsOfMm(millimetres(_NL_PAPER_WIDTH) * 100,
                                      millimetres(_NL_PAPER_HEIGHT) * 100);
    freelocale(locale);
    return size;
}

bool Usable(PageSize size) {
    return size.width > 0 && size.height > 0;
}

}  // namespace

PageSize SystemPaperSize() {
    if (LibpaperNamesAPaper())
        if (PageSize size = LibpaperSize(); Usable(size)) return size;
    if (PageSize size = LocalePaperSize(); Usable(size)) return size;
    return A4PaperSize();
}

}  // namespace win
