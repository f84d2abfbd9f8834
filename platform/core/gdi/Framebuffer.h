// SPDX-License-Identifier: MIT
// A rectangle of 32-bit pixels (0x00RRGGBB) with clipped drawing
// primitives. The screen, each top-level window's surface and the printer
// page are framebuffers. A framebuffer owns its pixels, or is a view of
// memory someone else owns (a backend's window surface) whose rows lie
// `stride` pixels apart; a copy of either owns its pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/gdi/PixelStorage.h"

namespace win {

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    PixelRect intersect(const PixelRect &o) const;
    PixelRect unite(const PixelRect &o) const;  // bounding box; empties ignored
    PixelRect offset(int dx, int dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    bool operator==(const PixelRect &o) const = default;
};

// 0x00RRGGBB from the platform's COLORREF (red in the low byte).
inline uint32_t PixelFromColorRef(uint32_t c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline uint32_t ColorRefFromPixel(uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

// Sets `count` pixels from `pixels` on to one colour (a row or part of one).
void FillPixels(uint32_t *pixels, int count, uint32_t color);

class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height, uint32_t fill = 0);
    // A view of width x height pixels at `pixels`, rows `stride` pixels apart.
    static Framebuffer View(uint32_t *pixels, int width, int height, int stride);
    Framebuffer(const Framebuffer &other);
    Framebuffer &operator=(const Framebuffer &other);
    Framebuffer(Framebuffer &&other) noexcept;
    Framebuffer &operator=(Framebuffer &&other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return stride_; }
    bool isView() const { return base_ && owned_.empty(); }
    PixelRect bounds() const { return {0, 0, width_, height_}; }
    uint32_t *row(int y) { return base_ + static_cast<size_t>(y) * stride_; }
    const uint32_t *row(int y) const { return base_ + static_cast<size_t>(y) * stride_; }
    std::vector<uint32_t> pixels() const;  // a copy, row after row

    // Keeps the overlapping pixels; a view becomes a framebuffer of its own.
    void resize(int width, int height, uint32_t fill = 0);
    uint32_t pixel(int x, int y) const;                     // 0 outside
    void setPixel(int x, int y, uint32_t color);            // ignored outside
    void fill(const PixelRect &rect, uint32_t color);       // clipped to the bounds
    void invert(const PixelRect &rect);                     // XOR with white, clipped
    // Copies a rectangle of another framebuffer to (x, y), clipped to both.
    void blit(const Framebuffer &source, const PixelRect &from, int x, int y);
    // Moves the pixels inside clip by (dx, dy); what leaves clip is lost.
    void scroll(const PixelRect &clip, int dx, int dy);

private:
    void copyFrom(const Framebuffer &other);
    void takeFrom(Framebuffer &other);
    int width_ = 0, height_ = 0, stride_ = 0;
    uint32_t *base_ = nullptr;  // row 0: owned_.data() or the memory viewed
    std::vector<uint32_t, PixelAllocator<uint32_t>> owned_;
};

}  // namespace win
