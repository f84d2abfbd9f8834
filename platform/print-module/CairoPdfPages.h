// SPDX-License-Identifier: MIT
// The print module's PDF pages (PdfPages.h), drawn with cairo in the
// printers' font (PrinterFont.h), the PDF titled with the job's title and
// made by "Tamsa Edit".
#pragma once
#include <cairo.h>

#include <memory>
#include <string>

#include "core/print/PdfPages.h"

namespace win {

class CairoPdfPages : public PdfPages {
public:
    // The title is ANSI (Windows-1252) text.
    CairoPdfPages(PageSize size, const std::string &title);
    ~CairoPdfPages() override;
    CairoPdfPages(const CairoPdfPages &) = delete;
    CairoPdfPages &operator=(const CairoPdfPages &) = delete;

    bool ok() const override;
    bool addPage(const PrintedPage &page) override;
    bool finish() override;
    const std::string &bytes() const override { return bytes_; }

private:
    void drawText(const PrintedText &text);

    PageSize size_;
    std::string bytes_;
    cairo_surface_t *surface_ = nullptr;
    cairo_t *cr_ = nullptr;
    bool finished_ = false;
};

std::unique_ptr<PdfPages> CreateCairoPdfPages(PageSize size, const std::string &title);

// The UTF-8 text of columns [first, first + columns) of a line as it
// prints: tabs expanded to the next multiple of 8 columns, counted from
// the line's start.
std::string PrintableUtf8(const std::string &ansi, int first, int columns);

}  // namespace win
