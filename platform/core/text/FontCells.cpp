// SPDX-License-Identifier: MIT
#include "core/text/FontCells.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/text/Windows1252.h"

namespace win {

// A refused size leaves the cells as they were, so a caller must check the result before drawing.
bool FontCells::allocate(int width, int height) {
    if (width <= 0 || width > kMaxFontCell || height <= 0 || height > kMaxFontCell) return false;
    cellWidth = width;
    cellHeight = height;
    // The cast comes first so that the whole product is taken in size_t. Refilling also wipes
    // earlier glyphs and may move the buffer, so pointers got from cell() before this no longer
    // hold.
    coverage.assign(static_cast<size_t>(256) * width * height, 0);
    return true;
}

bool HasNoPicture(uint8_t ansi) {
    uint32_t cp = AnsiToUnicode(ansi);
    // Tested on the code point, not the byte: 0x80 is the euro sign, U+20AC, and has a picture,
    // while 0x81 maps to U+0081 and has none.
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
}

void DrawBoxGlyph(uint8_t *cell, int width, int height, int ascent) {
    // An 8 x 16 cell with ascent 12 gets columns 1 to 6 and rows 2 to 11. The max keeps a blank
    // column at the right even in cells under 8 wide, where left is 0.
    int left = width / 8, right = width - 1 - std::max(1, width / 8);
    int top = std::max(0, ascent / 6), bottom = std::min(height - 1, ascent - 1);
    // A cell too small for a box stays blank.
    if (right <= left || bottom <= top) return;
    for (int x = left; x <= right; ++x) cell[top * width + x] = cell[bottom * width + x] = 255;
    for (int y = top; y <= bottom; ++y) cell[y * width + left] = cell[y * width + right] = 255;
}

bool CellHasInk(const uint8_t *cell, int width, int height) {
    return std::any_of(cell, cell + width * height, [](uint8_t v) { return v != 0; });
}

bool DrawsReadableText(const FontCells &cells) {
    // Small sizes may draw a few letters alike; a damaged face draws them
    // all alike. Pictures are compared only until enough differ, which
    // keeps the check to a few hundred comparisons at start-up.
    constexpr size_t kEnoughPictures = 32;
    const size_t size = static_cast<size_t>(cells.cellWidth) * cells.cellHeight;
    std::vector<const uint8_t *> pictures;
    for (const char *group : {"AZ", "az", "09"}) {
        for (int code = group[0]; code <= group[1]; ++code) {
            const uint8_t *cell = cells.cell(static_cast<uint8_t>(code));
            if (!CellHasInk(cell, cells.cellWidth, cells.cellHeight)) return false;
            // Goes on rather than stops, since the remaining characters must still be checked for
            // ink.
            if (pictures.size() >= kEnoughPictures) continue;
            bool seen = std::any_of(pictures.begin(), pictures.end(), [&](const uint8_t *p) {
                return std::memcmp(p, cell, size) == 0;
            });
            if (!seen) pictures.push_back(cell);
        }
    }
    return pictures.size() >= kEnoughPictures;
}

}  // namespace win
