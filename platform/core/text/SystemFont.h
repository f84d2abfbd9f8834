// SPDX-License-Identifier: MIT
// The system font: one fixed-pitch face, rendered once into a cache of
// coverage bitmaps, one cell per byte of the ANSI set (Windows-1252).
//
// The face is, in order of preference:
//   1. the fontconfig pattern in the environment variable TAMSA_FONT
//      (for instance "DejaVu Sans Mono:pixelsize=18"; 16 pixels when the
//      pattern names no size);
//   2. the bitmap face "Terminus" at 16 pixels (an 8 x 16 cell), read
//      straight from the file where Debian installs it when it is there
//      (BitmapFontFile.h: loading fontconfig and FreeType costs more than
//      the rest of the start-up), else through fontconfig;
//   3. fontconfig's "monospace" at 16 pixels;
//   4. a built-in 8 x 16 box glyph, so that text still takes its room when
//      the system has no font at all.
// fontconfig and FreeType are in the font module (FontModule.h), loaded
// for steps 1, 2 (without the file) and 3 only. Every step that fails is
// reported once on stderr.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/gdi/Framebuffer.h"
#include "core/text/FontCells.h"

namespace win {

class SystemFont {
public:
    // The font of this process, loaded on first use.
    static const SystemFont &Get();

    // The face fontconfig matches for a pattern such as "Terminus:pixelsize=16".
    // With requireFamily, the match must be of the pattern's family (fontconfig
    // otherwise answers with its nearest face). On failure, error says why.
    static std::optional<SystemFont> FromPattern(const std::string &pattern, bool requireFamily,
                                                 std::string *error);
    // A bitmap face read from its file without fontconfig or FreeType: the
    // face must be of `family` and have a strike of pixelSize. On failure,
    // error says why.
    static std::optional<SystemFont> FromBitmapFile(const std::string &file,
                                                    const std::string &family, int pixelSize,
                                                    std::string *error);
    // The built-in box font: 8 x 16 cells, a box for every byte but space.
    static SystemFont BuiltIn();

    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }
    // Baseline at ascent() from the top of the cell; ascent + descent = cell height.
    int ascent() const { return ascent_; }
    int descent() const { return cellHeight_ - ascent_; }
    int internalLeading() const { return internalLeading_; }
    int externalLeading() const { return 0; }
    // The family fontconfig found, or "" for the built-in font.
    const std::string &family() const { return family_; }
    bool builtIn() const { return family_.empty(); }

    // cellWidth() * cellHeight() coverage values (0 none .. 255 full), row by row.
    const uint8_t *glyph(uint8_t ansi) const {
        return coverage_.data() + static_cast<size_t>(ansi) * cellWidth_ * cellHeight_;
    }
    bool hasInk(uint8_t ansi) const { return inkTop_[ansi] < inkBottom_[ansi]; }

    // Draws count cells left to right from (x, y), the cell's top left corner.
    // Opaque fills each cell with bg first; the glyph's coverage blends fg over
    // what lies below. Nothing outside clip or the framebuffer changes.
    void DrawText(Framebuffer &fb, int x, int y, const char *text, int count, uint32_t fg,
                  uint32_t bg, bool opaque, const PixelRect &clip) const;

private:
    explicit SystemFont(FontCells &&cells);
    void findInk();  // fills inkTop_, inkBottom_, binary_ and inkBits_ from the coverage
    void drawInkRow(uint32_t *row, int x, int glyphRow, const char *text, int first, int last,
                    const PixelRect &area, uint32_t fg) const;
    void drawCoverageRow(uint32_t *row, int x, int glyphRow, const char *text, int first,
                         int last, const PixelRect &area, uint32_t fg) const;

    int cellWidth_, cellHeight_, ascent_, internalLeading_;
    std::string family_;
    std::vector<uint8_t> coverage_;  // 256 cells
    // Rows [inkTop_, inkBottom_) of a cell hold all its ink; blank rows are
    // skipped when a glyph is drawn transparently.
    uint8_t inkTop_[256] = {}, inkBottom_[256] = {};
    bool binary_ = true;  // every coverage value is 0 or 255
    // For a binary face up to 64 pixels wide, each cell row's ink as bits
    // (bit k: column k): a row of text writes its ink pixels only, or, opaque,
    // each whole cell's row at once.
    std::vector<uint64_t> inkBits_;
};

}  // namespace win
