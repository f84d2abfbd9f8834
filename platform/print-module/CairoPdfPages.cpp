// SPDX-License-Identifier: MIT
#include "print-module/CairoPdfPages.h"

#include <cairo-pdf.h>

#include "core/text/Windows1252.h"
#include "print-module/PrinterFont.h"

namespace win {
namespace {

// PDF pages are measured in points, 72 to the inch, so this factor turns printer units into
// points.
constexpr double kPointsPerUnit = 72.0 / kPrinterUnitsPerInch;
constexpr int kTabColumns = 8;

// Cairo calls this as it produces output, so the string behind closure must outlive the surface.
cairo_status_t AppendBytes(void *closure, const unsigned char *data, unsigned int length) {
    static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Columns are counted and cut while a character is still one byte; converting to UTF-8 last keeps
// a cut from splitting one. "ab\tc" with first 1 and columns 8 expands to nine columns and yields
// "b", six spaces and "c".
std::string PrintableUtf8(const std::string &ansi, int first, int columns) {
    std::string line;
    for (char c : ansi) {
        if (line.size() >= static_cast<size_t>(first + columns)) break;
        if (c == '\t')
            line.append(kTabColumns - line.size() % kTabColumns, ' ');
        else
            line += c;
    }
    // substr throws when its start lies past the end.
    if (line.size() <= static_cast<size_t>(first)) return std::string();
    return AnsiToUtf8(line.substr(first, columns));
}

CairoPdfPages::CairoPdfPages(PageSize size, const std::string &title) : size_(size) {
    const PrinterFont &font = PrinterFont::Get();
    // Both pointers stay null here, so ok() is false and addPage and finish refuse.
    if (!font.usable()) return;
    surface_ = cairo_pdf_surface_create_for_stream(
        AppendBytes, &bytes_, size.width * kPointsPerUnit, size.height * kPointsPerUnit);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, AnsiToUtf8(title).c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Tamsa Edit");
    cr_ = cairo_create(surface_);
    cairo_set_font_face(cr_, font.face());
    cairo_set_font_size(cr_, font.size());
    cairo_set_source_rgb(cr_, 0, 0, 0);
    // Device units on the page; the device cuts off what lies beyond its edges.
    cairo_scale(cr_, kPointsPerUnit, kPointsPerUnit);
    cairo_rectangle(cr_, 0, 0, size.width, size.height);
    cairo_clip(cr_);
}

CairoPdfPages::~CairoPdfPages() {
    // Destroying an unfinished surface can still call AppendBytes; bytes_ outlives this body.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

bool CairoPdfPages::ok() const {
    // Cairo's errors stick, so one check after drawing catches an earlier failure.
    return cr_ && cairo_status(cr_) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

void CairoPdfPages::drawText(const PrintedText &text) {
    if (text.y + kPrinterLineHeight <= 0 || text.y >= size_.height || text.x >= size_.width) return;
    // Whole cells only: those left of the page's edge are cut off, those
    // that start before its right edge are drawn (and clipped there).
    int first = text.x < 0 ? (-text.x + kPrinterCharWidth - 1) / kPrinterCharWidth : 0;
    // With cells 10 wide and a page of 100, x = -15 gives first 2, x 5 and columns 10, the last
    // cell starting at 95.
    int x = text.x + first * kPrinterCharWidth;
    int columns = (size_.width - x + kPrinterCharWidth - 1) / kPrinterCharWidth;
    std::string utf8 = PrintableUtf8(text.ansi, first, columns);
    if (utf8.empty()) return;
    // Cairo places text by its baseline, while text.y is the line's top.
    cairo_move_to(cr_, x, text.y + PrinterFont::Get().ascent());
    cairo_show_text(cr_, utf8.c_str());
}

bool CairoPdfPages::addPage(const PrintedPage &page) {
    if (!ok() || finished_) return false;
    for (const PrintedText &text : page) drawText(text);
    cairo_show_page(cr_);
    return ok();
}

bool CairoPdfPages::finish() {
    if (!ok() || finished_) return false;
    finished_ = true;
    // Finishing writes the rest of the PDF, so bytes_ is complete only afterwards.
    cairo_surface_finish(surface_);
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

std::unique_ptr<PdfPages> CreateCairoPdfPages(PageSize size, const std::string &title) {
    return std::make_unique<CairoPdfPages>(size, title);
}

}  // namespace win
