// SPDX-License-Identifier: MIT
#include "core/draw/Canvas.h"

#include "core/text/SystemFont.h"

namespace win {

// Turns local coordinates into surface coordinates and cuts them to the clip before they reach the
// framebuffer. Lines, outlines and single pixels all reduce to this fill, so they share its
// clipping; text hands the clip on to the font instead.
void Canvas::fill(const PixelRect &r, uint32_t color) {
    target_.fill(r.offset(ox_, oy_).intersect(clip_), color);
}

void Canvas::frame(const PixelRect &r, uint32_t color) {
    // Without this test a rectangle 5 wide and 0 high would still get its two horizontal lines.
    if (r.empty()) return;
    hline(r.left, r.right, r.top, color);
    hline(r.left, r.right, r.bottom - 1, color);
    vline(r.left, r.top, r.bottom, color);
    vline(r.right - 1, r.top, r.bottom, color);
}

void Canvas::hline(int x0, int x1, int y, uint32_t color) {
    fill({x0, y, x1, y + 1}, color);
}
void Canvas::vline(int x, int y0, int y1, uint32_t color) {
    fill({x, y0, x + 1, y1}, color);
}
void Canvas::pixel(int x, int y, uint32_t color) {
    fill({x, y, x + 1, y + 1}, color);
}
void Canvas::invert(const PixelRect &r) {
    target_.invert(r.offset(ox_, oy_).intersect(clip_));
}

void Canvas::text(int x, int y, const char *s, int count, uint32_t fg, uint32_t bg, bool opaque) {
    SystemFont::Get().DrawText(target_, x + ox_, y + oy_, s, count, fg, bg, opaque, clip_);
}

}  // namespace win
