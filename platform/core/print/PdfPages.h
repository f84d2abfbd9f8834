// A print job's pages drawn with cairo into a PDF held in memory, for the
// drivers that deliver PDF (to a file, to a print server).
//
// Text is drawn in the printers' font (PrinterFont.h): each byte a
// Windows-1252 character drawn as its Unicode equivalent, a tab advancing
// to the next multiple of 8 columns, and what lies beyond the page's right
// edge cut off.
#pragma once
#include <cairo.h>

#include <string>

#include "core/print/PrinterDriver.h"

namespace win {

class PdfPages {
public:
    explicit PdfPages(PageSize size);
    ~PdfPages();
    PdfPages(const PdfPages &) = delete;
    PdfPages &operator=(const PdfPages &) = delete;

    // False once cairo has failed (no font, no memory); nothing more is drawn.
    bool ok() const;
    bool addPage(const PrintedPage &page);
    // Completes the PDF; bytes() then holds the whole file.
    bool finish();
    const std::string &bytes() const { return bytes_; }

private:
    void drawText(const PrintedText &text);

    PageSize size_;
    std::string bytes_;
    cairo_surface_t *surface_ = nullptr;
    cairo_t *cr_ = nullptr;
    bool finished_ = false;
};

// The UTF-8 text of columns [first, first + columns) of a line as it
// prints: tabs expanded to the next multiple of 8 columns, counted from
// the line's start.
std::string PrintableUtf8(const std::string &ansi, int first, int columns);

}  // namespace win
