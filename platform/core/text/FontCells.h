// SPDX-License-Identifier: MIT
// The system font's glyphs as a face gives them, before the font indexes
// their ink: one cell per byte of the ANSI set, all of one size. Whatever
// reads a face (its file, or FreeType through the font module) fills one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace win {

struct FontCells {
    int cellWidth = 0, cellHeight = 0;
    int ascent = 0;  // the baseline's distance from the top of the cell
    int internalLeading = 0;
    std::string family;
    std::vector<uint8_t> coverage;  // 256 cells of cellWidth x cellHeight, 0 none .. 255 full

    // Sizes the cells (all blank); false when the size is one the font
    // cannot hold (ink rows are kept in bytes).
    bool allocate(int width, int height);
    uint8_t *cell(uint8_t ansi) {
        return coverage.data() + static_cast<size_t>(ansi) * cellWidth * cellHeight;
    }
    const uint8_t *cell(uint8_t ansi) const {
        return coverage.data() + static_cast<size_t>(ansi) * cellWidth * cellHeight;
    }
};

constexpr int kMaxFontCell = 128;

// The characters that have no picture of their own: the C0 controls, DEL and
// the C1 controls that stand for the bytes Windows-1252 leaves undefined.
// They show the face's default glyph.
bool HasNoPicture(uint8_t ansi);

// An outline box a little inside the cell, standing on the baseline: the
// glyph of a character the face cannot draw.
void DrawBoxGlyph(uint8_t *cell, int width, int height, int ascent);

// Whether a cell holds any ink.
bool CellHasInk(const uint8_t *cell, int width, int height);

// Whether the face draws text one can read: every letter and digit has ink,
// and they are not all one picture. A damaged face file can give blank
// glyphs or boxes for all of them, which would leave the text invisible.
bool DrawsReadableText(const FontCells &cells);

}  // namespace win
