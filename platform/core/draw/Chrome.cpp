// SPDX-License-Identifier: MIT
#include "core/draw/Chrome.h"

#include <algorithm>

#include "core/gdi/SystemColors.h"
#include "win/constants.h"

namespace win {

// Draws scroll bars, raised boxes, arrows and window borders out of plain fills, lines and
// inversions on a Canvas. The colours come from the system colour table through this conversion,
// apart from fixed black and white. A scroll bar is built from the other pieces, with its geometry
// taken from ScrollBarState. Nothing is kept between calls, and later strokes cover earlier ones,
// so the order of drawing decides the result.
uint32_t ChromePixel(int index) {
    return PixelFromColorRef(SystemColor(index));
}

void DrawRaisedBox(Canvas &c, const PixelRect &r, bool pressed) {
    const uint32_t black = 0, white = 0xFFFFFF;
    c.fill(r, ChromePixel(COLOR_BTNFACE));
    c.frame(r, black);
    PixelRect in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    // A box 2 pixels wide or high is all outline and has no room for the bevel.
    if (in.empty()) return;
    if (pressed) {
        c.hline(in.left, in.right, in.top, ChromePixel(COLOR_BTNSHADOW));
        c.vline(in.left, in.top, in.bottom, ChromePixel(COLOR_BTNSHADOW));
        return;
    }
    // The white lines stop one pixel short, and the shadow drawn after them takes the top right
    // and bottom left corners.
    c.hline(in.left, in.right - 1, in.top, white);
    c.vline(in.left, in.top, in.bottom - 1, white);
    c.hline(in.left, in.right, in.bottom - 1, ChromePixel(COLOR_BTNSHADOW));
    c.vline(in.right - 1, in.top, in.bottom, ChromePixel(COLOR_BTNSHADOW));
}

void DrawArrow(Canvas &c, const PixelRect &r, ArrowDirection d, bool enabled) {
    uint32_t color = enabled ? 0 : ChromePixel(COLOR_GRAYTEXT);
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // The number of rows from tip to base: a 16 by 16 box gives 4, and tiny boxes still get 2.
    int size = std::max(2, std::min(r.width(), r.height()) / 4);
    for (int i = 0; i < size; ++i) {
        switch (d) {
            case ArrowDirection::Up:
                // Row i is 2i + 1 pixels wide, growing away from the tip. With size 4 the widths
                // are 1, 3, 5 and 7 on rows cy - 2 to cy + 1; the other directions mirror or turn
                // this.
                c.hline(cx - i, cx + i + 1, cy - size / 2 + i, color);
                break;
            case ArrowDirection::Down:
                c.hline(cx - i, cx + i + 1, cy + size / 2 - i, color);
                break;
            case ArrowDirection::Left:
                c.vline(cx - size / 2 + i, cy - i, cy + i + 1, color);
                break;
            case ArrowDirection::Right:
                c.vline(cx + size / 2 - i, cy - i, cy + i + 1, color);
                break;
        }
    }
}

void DrawScrollBar(Canvas &c, const PixelRect &bounds, const ScrollBarState &bar, bool enabled) {
    ScrollGeometry g = bar.layout(bounds);
    c.fill(g.shaft, ChromePixel(COLOR_SCROLLBAR));
    c.frame(bounds, 0);
    // The arrow looks pressed only while the mouse is still over it; dragging off it during
    // tracking releases the look.
    bool pressedUp = bar.tracking == ScrollPart::LineUp && bar.pressedInside;
    bool pressedDown = bar.tracking == ScrollPart::LineDown && bar.pressedInside;
    DrawRaisedBox(c, g.upArrow, pressedUp);
    DrawRaisedBox(c, g.downArrow, pressedDown);
    DrawArrow(c, g.upArrow, bar.vertical ? ArrowDirection::Up : ArrowDirection::Left, enabled);
    DrawArrow(c, g.downArrow, bar.vertical ? ArrowDirection::Down : ArrowDirection::Right, enabled);
    // A disabled bar shows its shaft and grey arrows but no thumb.
    if (!g.thumb.empty() && enabled) DrawRaisedBox(c, g.thumb, false);
    // A page press shows the part of the shaft it acts on.
    if (bar.pressedInside &&
        (bar.tracking == ScrollPart::PageUp || bar.tracking == ScrollPart::PageDown)) {
        PixelRect part = g.shaft;
        if (bar.vertical) {
            if (bar.tracking == ScrollPart::PageUp)
                part.bottom = g.thumb.top;
            else
                part.top = g.thumb.bottom;
        } else {
            if (bar.tracking == ScrollPart::PageUp)
                part.right = g.thumb.left;
            else
                part.left = g.thumb.right;
        }
        // Inset by one to spare the edges. With a vertical shaft from 16 to 84 and the thumb from
        // 40 to 56, PageUp selects 16 to 40 and inverts rows 17 to 38.
        c.invert({part.left + 1, part.top + 1, part.right - 1, part.bottom - 1});
    }
}

void DrawWindowBorder(Canvas &c, const PixelRect &b, int width) {
    if (width <= 0) return;
    c.frame(b, ChromePixel(COLOR_WINDOWFRAME));
    if (width == 1) return;
    uint32_t band = ChromePixel(COLOR_ACTIVECAPTION);
    // The band fills the rings between the two frame lines: width 4 gives frame, band, band,
    // frame, while width 2 has no band.
    for (int i = 1; i < width - 1; ++i)
        c.frame({b.left + i, b.top + i, b.right - i, b.bottom - i}, band);
    c.frame({b.left + width - 1, b.top + width - 1, b.right - width + 1, b.bottom - width + 1},
            ChromePixel(COLOR_WINDOWFRAME));
}

}  // namespace win
