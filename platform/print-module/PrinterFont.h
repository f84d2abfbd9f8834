// SPDX-License-Identifier: MIT
// The printers' one font: a monospace face from fontconfig, sized so that
// its characters stand 10 to the inch and its lines 6 to the inch (the
// line printer's pica), in device units of 300 to the inch.
#pragma once
#include <cairo.h>

#include "core/print/PrinterDriver.h"

namespace win {

class PrinterFont {
public:
    // The font of this process, looked up on first use and kept until
    // the process ends.
    static const PrinterFont &Get();
    PrinterFont(const PrinterFont &) = delete;
    PrinterFont &operator=(const PrinterFont &) = delete;

    // False when fontconfig gave no face that cairo can draw with.
    bool usable() const { return face_ != nullptr; }
    cairo_font_face_t *face() const { return face_; }
    // The size to draw at, in device units.
    double size() const { return size_; }
    // The baseline's distance from the top of a line, and what lies below
    // it, in device units; together the line height.
    int ascent() const { return ascent_; }
    int descent() const { return kPrinterLineHeight - ascent_; }

private:
    PrinterFont();
    void measure();

    cairo_font_face_t *face_ = nullptr;
    double size_ = 50.0;
    int ascent_ = 40;
};

}  // namespace win
