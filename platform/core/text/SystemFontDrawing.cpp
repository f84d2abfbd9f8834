// SPDX-License-Identifier: MIT
// Text in the system font, a pixel row at a time. Opaque text of a binary
// face with cells a multiple of eight pixels wide writes each whole cell's
// row in one pass, every pixel chosen between fg and bg by its bit of ink;
// otherwise (and for cells cut by the clip) the background is filled once over
// the row's span, then each cell's ink is drawn (from its bits for a binary
// face, blended from coverage otherwise).
//   Blend, Pixels4, PutEightPixels, InkTable, PutCellRows   the pixel helpers
//   drawInkRow, drawCoverageRow                             ink over what lies below
//   DrawText                                                the rows of a text
#include <algorithm>
#include <cstring>

#include "core/text/SystemFont.h"

namespace win {
namespace {

inline uint32_t Blend(uint32_t under, uint32_t over, unsigned a) {
    unsigned na = 255 - a;
    uint32_t r = (((under >> 16) & 0xFF) * na + ((over >> 16) & 0xFF) * a + 127) / 255;
    uint32_t g = (((under >> 8) & 0xFF) * na + ((over >> 8) & 0xFF) * a + 127) / 255;
    uint32_t b = ((under & 0xFF) * na + (over & 0xFF) * a + 127) / 255;
    return (r << 16) | (g << 8) | b;
}

// Four pixels in one vector register: the compiler's vector code (two
// registers for eight pixels) writes a cell's row about as fast as a fill.
typedef uint32_t Pixels4 __attribute__((vector_size(16)));

// Eight pixels from eight bits of ink (bit k: pixel k): bg where a bit is
// clear, bg ^ flip (fg) where it is set.
inline void PutEightPixels(uint32_t *out, unsigned bits, Pixels4 bg, Pixels4 flip) {
    const Pixels4 low = {1, 2, 4, 8}, high = {16, 32, 64, 128};
    const Pixels4 all = Pixels4{} + bits;
    const Pixels4 a = bg ^ (flip & (Pixels4)((all & low) == low));
    const Pixels4 b = bg ^ (flip & (Pixels4)((all & high) == high));
    std::memcpy(out, &a, sizeof a);
    std::memcpy(out + 4, &b, sizeof b);
}

// The eight pixels of every byte of ink in two colours: a copy from the table
// takes two thirds of the instructions of working them out, and building it
// pays once some 1000 rows of eight pixels are drawn from it (or from the
// same colours' table kept from before).
constexpr long kCellRowsForInkTable = 1000;
struct InkTable {
    void build(uint32_t fg, uint32_t bg) {
        const Pixels4 bgs = Pixels4{} + bg, flip = Pixels4{} + (fg ^ bg);
        for (unsigned bits = 0; bits < 256; ++bits) PutEightPixels(pixels[bits], bits, bgs, flip);
    }
    alignas(32) uint32_t pixels[256][8];
};

// The table of the last two colours drawn in (a view draws row after row
// in the same two), made again only when they change.
const InkTable &InkTableFor(uint32_t fg, uint32_t bg) {
    thread_local struct {
        bool made = false;
        uint32_t fg = 0, bg = 0;
        InkTable table;
    } last;
    if (!last.made || last.fg != fg || last.bg != bg) {
        last.table.build(fg, bg);
        last.made = true;
        last.fg = fg;
        last.bg = bg;
    }
    return last.table;
}

// Cells [first, last) of eight pixels in one pixel row of opaque text, each
// copied from the table by that row's bits of its glyph (bitsOfRow[code *
// height]): the loop of a full repaint. Where the processor has them, one
// 32-byte store writes a cell.
typedef uint32_t Pixels8 __attribute__((vector_size(32), may_alias));
typedef uint32_t UnalignedPixels8 __attribute__((vector_size(32), aligned(4), may_alias));
__attribute__((target_clones("avx2", "default"))) void PutTabledCellRows(
    uint32_t *out, const char *text, int first, int last, const uint64_t *bitsOfRow,
    size_t height, const InkTable &table) {
    for (int i = first; i < last; ++i, out += 8) {
        const unsigned bits = bitsOfRow[static_cast<uint8_t>(text[i]) * height] & 0xFF;
        *reinterpret_cast<UnalignedPixels8 *>(out) =
            *reinterpret_cast<const Pixels8 *>(table.pixels[bits]);
    }
}

// Whole cells [first, last) of one pixel row of opaque text, from the bits of
// that row of each glyph (bitsOfRow[code * height]); put(out, byte) writes the
// eight pixels of a byte of them.
template <class Put>
void PutCellRows(uint32_t *out, const char *text, int first, int last, int cw,
                 const uint64_t *bitsOfRow, size_t height, const Put &put) {
    if (cw == 8) {  // the usual face: one step a cell
        for (int i = first; i < last; ++i, out += 8)
            put(out, bitsOfRow[static_cast<uint8_t>(text[i]) * height] & 0xFF);
        return;
    }
    for (int i = first; i < last; ++i, out += cw) {
        const uint64_t bits = bitsOfRow[static_cast<uint8_t>(text[i]) * height];
        for (int k = 0; k < cw; k += 8) put(out + k, static_cast<unsigned>(bits >> k) & 0xFF);
    }
}

}  // namespace

// The ink of cells [first, last) in one pixel row, from the cells' bits.
void SystemFont::drawInkRow(uint32_t *row, int x, int glyphRow, const char *text, int first,
                            int last, const PixelRect &area, uint32_t fg) const {
    const int cw = cellWidth_;
    for (int i = first; i < last; ++i) {
        const uint8_t code = static_cast<uint8_t>(text[i]);
        uint64_t bits = inkBits_[static_cast<size_t>(code) * cellHeight_ + glyphRow];
        if (bits == 0) continue;
        const int cellX = x + i * cw;
        if (cellX < area.left) bits &= ~uint64_t(0) << (area.left - cellX);
        if (cellX + cw > area.right) bits &= (uint64_t(1) << (area.right - cellX)) - 1;
        for (; bits != 0; bits &= bits - 1) row[cellX + __builtin_ctzll(bits)] = fg;
    }
}

// The same from coverage values, blending partial ones over what is there.
void SystemFont::drawCoverageRow(uint32_t *row, int x, int glyphRow, const char *text, int first,
                                 int last, const PixelRect &area, uint32_t fg) const {
    const int cw = cellWidth_;
    for (int i = first; i < last; ++i) {
        const int cellX = x + i * cw;
        const int left = std::max(cellX, area.left), right = std::min(cellX + cw, area.right);
        const uint8_t *src = glyph(static_cast<uint8_t>(text[i])) + glyphRow * cw;
        for (int px = left; px < right; ++px) {
            const unsigned a = src[px - cellX];
            if (a == 255)
                row[px] = fg;
            else if (a != 0)
                row[px] = Blend(row[px], fg, a);
        }
    }
}

void SystemFont::DrawText(Framebuffer &fb, int x, int y, const char *text, int count, uint32_t fg,
                          uint32_t bg, bool opaque, const PixelRect &clip) const {
    if (!text || count <= 0) return;
    const PixelRect area = clip.intersect(fb.bounds());
    const int cw = cellWidth_;
    const int top = std::max(y, area.top), bottom = std::min(y + cellHeight_, area.bottom);
    if (area.empty() || top >= bottom || x >= area.right) return;
    // The cells that meet the clip: [first, last).
    const int first = x < area.left ? (area.left - x) / cw : 0;
    const long long end = static_cast<long long>(x) + static_cast<long long>(count) * cw;
    const int last =
        end <= area.right ? count : static_cast<int>((area.right - x + cw - 1) / cw);
    const int spanLeft = std::max(x + first * cw, area.left);
    const int spanRight = static_cast<int>(std::min<long long>(end, area.right));
    if (first >= last || spanLeft >= spanRight) return;
    // The cells wholly inside the clip, [whole, wholeEnd), when they can be
    // written in one pass; the cut cells at either end are drawn as before.
    int whole = first, wholeEnd = first;
    if (opaque && !inkBits_.empty() && cw % 8 == 0) {
        whole = first + (x + first * cw < area.left ? 1 : 0);
        wholeEnd = std::max(whole, last - (x + static_cast<long long>(last) * cw > area.right));
    }
    const int wholeLeft = x + whole * cw, wholeRight = x + wholeEnd * cw;
    const bool tabled =
        static_cast<long>(wholeEnd - whole) * (cw / 8) * (bottom - top) >= kCellRowsForInkTable;
    const InkTable *table = tabled ? &InkTableFor(fg, bg) : nullptr;
    const Pixels4 bgs = Pixels4{} + bg, flip = Pixels4{} + (fg ^ bg);
    for (int py = top; py < bottom; ++py) {
        uint32_t *row = fb.row(py);
        if (whole < wholeEnd) {
            FillPixels(row + spanLeft, wholeLeft - spanLeft, bg);
            FillPixels(row + wholeRight, spanRight - wholeRight, bg);
            drawInkRow(row, x, py - y, text, first, whole, area, fg);
            drawInkRow(row, x, py - y, text, wholeEnd, last, area, fg);
            const uint64_t *bitsOfRow = inkBits_.data() + (py - y);
            const size_t height = static_cast<size_t>(cellHeight_);
            if (tabled && cw == 8)
                PutTabledCellRows(row + wholeLeft, text, whole, wholeEnd, bitsOfRow, height, *table);
            else if (tabled)
                PutCellRows(row + wholeLeft, text, whole, wholeEnd, cw, bitsOfRow, height,
                            [table](uint32_t *out, unsigned bits) {
                                std::memcpy(out, table->pixels[bits], sizeof table->pixels[bits]);
                            });
            else
                PutCellRows(row + wholeLeft, text, whole, wholeEnd, cw, bitsOfRow, height,
                            [bgs, flip](uint32_t *out, unsigned bits) {
                                PutEightPixels(out, bits, bgs, flip);
                            });
            continue;
        }
        if (opaque) FillPixels(row + spanLeft, spanRight - spanLeft, bg);
        if (inkBits_.empty())
            drawCoverageRow(row, x, py - y, text, first, last, area, fg);
        else
            drawInkRow(row, x, py - y, text, first, last, area, fg);
    }
}

}  // namespace win
