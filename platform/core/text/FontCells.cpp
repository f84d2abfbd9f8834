#include "core/text/FontCells.h"

#include <algorithm>

#include "core/text/Windows1252.h"

namespace win {

bool FontCells::allocate(int width, int height) {
    if (width <= 0 || width > kMaxFontCell || height <= 0 || height > kMaxFontCell) return false;
    cellWidth = width;
    cellHeight = height;
    coverage.assign(static_cast<size_t>(256) * width * height, 0);
    return true;
}

bool HasNoPicture(uint8_t ansi) {
    uint32_t cp = AnsiToUnicode(ansi);
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
}

void DrawBoxGlyph(uint8_t *cell, int width, int height, int ascent) {
    int left = width / 8, right = width - 1 - std::max(1, width / 8);
    int top = std::max(0, ascent / 6), bottom = std::min(height - 1, ascent - 1);
    if (right <= left || bottom <= top) return;
    for (int x = left; x <= right; ++x) cell[top * width + x] = cell[bottom * width + x] = 255;
    for (int y = top; y <= bottom; ++y) cell[y * width + left] = cell[y * width + right] = 255;
}

bool CellHasInk(const uint8_t *cell, int width, int height) {
    return std::any_of(cell, cell + width * height, [](uint8_t v) { return v != 0; });
}

}  // namespace win
