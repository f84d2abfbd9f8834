// SPDX-License-Identifier: MIT
#include "print-module/CupsDestination.h"

#include "core/print/PaperSize.h"
#include "print-module/SystemPaperSize.h"

namespace win {
namespace {

bool Usable(PageSize size) {
    return size.width > 0 && size.height > 0;
}

// A media name as a user saves it ("A4", "iso_a4_210x297mm", "a4"), up to
// a comma that may add a tray or a type; nullptr when it names no size.
const pwg_media_t *FindMedia(const char *name) {
    if (!name) return nullptr;
    std::string media(name);
    media = media.substr(0, media.find(','));
    const pwg_media_t *pwg = pwgMediaForPWG(media.c_str());
    if (!pwg) pwg = pwgMediaForLegacy(media.c_str());
    if (!pwg) pwg = pwgMediaForPPD(media.c_str());
    return pwg;
}

PageSize MediaNameSize(const char *name) {
    const pwg_media_t *pwg = FindMedia(name);
    return pwg ? PageSizeFromHundredthsOfMm(pwg->width, pwg->length) : PageSize{};
}

// The media-size of a media-col collection.
PageSize MediaColSize(ipp_attribute_t *col) {
    ipp_t *media = col ? ippGetCollection(col, 0) : nullptr;
    ipp_attribute_t *size =
        media ? ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t *dimensions = size ? ippGetCollection(size, 0) : nullptr;
    if (!dimensions) return {};
    ipp_attribute_t *x = ippFindAttribute(dimensions, "x-dimension", IPP_TAG_INTEGER);
    ipp_attribute_t *y = ippFindAttribute(dimensions, "y-dimension", IPP_TAG_INTEGER);
    if (!x || !y) return {};
    return PageSizeFromHundredthsOfMm(ippGetInteger(x, 0), ippGetInteger(y, 0));
}

}  // namespace

bool IsPrinterUri(const std::string &name) {
    return name.rfind("ipp://", 0) == 0 || name.rfind("ipps://", 0) == 0;
}

cups_dest_t *FindDestination(const std::string &name) {
    if (name.empty()) return cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (IsPrinterUri(name)) return cupsGetDestWithURI(nullptr, name.c_str());
    return cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
}

PageSize DestinationPaperSize(http_t *http, cups_dest_t *dest, cups_dinfo_t *info) {
    PageSize size = MediaNameSize(cupsGetOption("media", dest->num_options, dest->options));
    if (!Usable(size) && info)
        size = MediaColSize(cupsFindDestDefault(http, dest, info, "media-col"));
    if (!Usable(size) && info) {
        ipp_attribute_t *media = cupsFindDestDefault(http, dest, info, "media");
        size = MediaNameSize(media ? ippGetString(media, 0, nullptr) : nullptr);
    }
    return Usable(size) ? size : SystemPaperSize();
}

int SupportedSavedOptions(http_t *http, cups_dest_t *dest, cups_dinfo_t *info,
                          cups_option_t **options) {
    *options = nullptr;
    int count = 0;
    if (!info) return 0;
    for (int i = 0; i < dest->num_options; ++i) {
        const cups_option_t &option = dest->options[i];
        // Among a destination's options are the server's facts about it
        // (printer-info, device-uri, ...): only what the printer takes as
        // a job's setting goes with the job.
        if (!cupsFindDestSupported(http, dest, info, option.name)) continue;
        // A printer knows its sizes by their standard names ("A4" is
        // iso_a4_210x297mm).
        const pwg_media_t *media =
            std::string(option.name) == "media" ? FindMedia(option.value) : nullptr;
        count = cupsAddOption(option.name, media ? media->pwg : option.value, count, options);
    }
    return count;
}

}  // namespace win
