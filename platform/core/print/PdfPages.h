// SPDX-License-Identifier: MIT
// A print job's pages drawn into a PDF held in memory, for the drivers that
// deliver PDF (to a file, to a print server). The drawing lives in the
// print module (PrintModule.h) with the libraries it needs.
//
// Text is drawn in the printers' font: each byte a Windows-1252 character
// drawn as its Unicode equivalent, a tab advancing to the next multiple of
// 8 columns, and what lies beyond the page's right edge cut off.
#pragma once
#include <string>

#include "core/print/PrinterDriver.h"

namespace win {

class PdfPages {
public:
    virtual ~PdfPages() = default;
    // False once drawing has failed (no font, no memory); nothing more is drawn.
    virtual bool ok() const = 0;
    virtual bool addPage(const PrintedPage &page) = 0;
    // Completes the PDF; bytes() then holds the whole file.
    virtual bool finish() = 0;
    virtual const std::string &bytes() const = 0;
};

}  // namespace win
