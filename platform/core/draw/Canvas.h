// SPDX-License-Identifier: MIT
// Clipped drawing on a framebuffer in local coordinates: the surface of a
// window, offset to the window's corner and limited to what it may touch.
#pragma once
#include <cstdint>

#include "core/gdi/Framebuffer.h"

namespace win {

class Canvas {
public:
    Canvas(Framebuffer &target, const PixelRect &clip, int originX, int originY)
        : target_(target), clip_(clip.intersect(target.bounds())), ox_(originX), oy_(originY) {}

    void fill(const PixelRect &r, uint32_t color);
    void frame(const PixelRect &r, uint32_t color);     // one-pixel outline
    void hline(int x0, int x1, int y, uint32_t color);  // x1 exclusive
    void vline(int x, int y0, int y1, uint32_t color);  // y1 exclusive
    void pixel(int x, int y, uint32_t color);
    void invert(const PixelRect &r);
    // Text in the system font; opaque fills each cell with bg first.
    void text(int x, int y, const char *s, int count, uint32_t fg, uint32_t bg, bool opaque);
    Framebuffer &target() { return target_; }
    PixelRect clip() const { return clip_; }
    int originX() const { return ox_; }
    int originY() const { return oy_; }

private:
    Framebuffer &target_;
    PixelRect clip_;  // surface coordinates
    int ox_, oy_;
};

}  // namespace win
