// SPDX-License-Identifier: MIT
// What the CUPS driver asks of a destination besides the job itself:
// finding it by name or URI, the paper it prints on, and the options its
// user saved for it (lpoptions) that the printer supports.
#pragma once
#include <cups/cups.h>

#include <string>

#include "core/print/PrinterDriver.h"

namespace win {

bool IsPrinterUri(const std::string &name);

// The destination the name gives (a queue, an ipp:// or ipps:// URI, or
// empty for CUPS's default destination) with the user's saved options, or
// nullptr. The caller frees it with cupsFreeDests(1, dest).
cups_dest_t *FindDestination(const std::string &name);

// The paper: the user's saved media for the destination, else the
// printer's default media (media-col-default, then media-default), else
// the system's paper. info may be nullptr (the printer did not answer).
PageSize DestinationPaperSize(http_t *http, cups_dest_t *dest, cups_dinfo_t *info);

// The destination's saved options that the printer supports (sides,
// media, number-up, print-quality, ...), for the job. The caller frees
// them with cupsFreeOptions.
int SupportedSavedOptions(http_t *http, cups_dest_t *dest, cups_dinfo_t *info,
                          cups_option_t **options);

}  // namespace win
