#include "core/gdi/Framebuffer.h"

#include <algorithm>
#include <cstring>

namespace win {

PixelRect PixelRect::intersect(const PixelRect &o) const {
    PixelRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    if (r.empty()) return {};
    return r;
}

PixelRect PixelRect::unite(const PixelRect &o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

Framebuffer::Framebuffer(int width, int height, uint32_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Framebuffer::resize(int width, int height, uint32_t fill) {
    if (width == width_ && height == height_) return;
    std::vector<uint32_t> next(static_cast<size_t>(width) * height, fill);
    int w = std::min(width, width_), h = std::min(height, height_);
    for (int y = 0; y < h; ++y)
        std::memcpy(next.data() + static_cast<size_t>(y) * width, row(y), w * sizeof(uint32_t));
    pixels_.swap(next);
    width_ = width;
    height_ = height;
}

uint32_t Framebuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return row(y)[x];
}

void Framebuffer::setPixel(int x, int y, uint32_t color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = color;
}

void Framebuffer::fill(const PixelRect &rect, uint32_t color) {
    PixelRect r = rect.intersect(bounds());
    for (int y = r.top; y < r.bottom; ++y) std::fill(row(y) + r.left, row(y) + r.right, color);
}

void Framebuffer::invert(const PixelRect &rect) {
    PixelRect r = rect.intersect(bounds());
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) row(y)[x] ^= 0x00FFFFFF;
}

void Framebuffer::blit(const Framebuffer &source, const PixelRect &from, int x, int y) {
    PixelRect src = from.intersect(source.bounds());
    // Shift so that the clipped source lands where the unclipped one would.
    int dx = x - from.left, dy = y - from.top;
    PixelRect dst = src.offset(dx, dy).intersect(bounds());
    for (int row_y = dst.top; row_y < dst.bottom; ++row_y)
        std::memcpy(row(row_y) + dst.left, source.row(row_y - dy) + (dst.left - dx),
                    dst.width() * sizeof(uint32_t));
}

void Framebuffer::scroll(const PixelRect &clip, int dx, int dy) {
    PixelRect c = clip.intersect(bounds());
    PixelRect dst = c.offset(dx, dy).intersect(c);
    if (dst.empty()) return;
    int w = dst.width();
    auto copyRow = [&](int y) {
        std::memmove(row(y) + dst.left, row(y - dy) + (dst.left - dx), w * sizeof(uint32_t));
    };
    if (dy > 0)
        for (int y = dst.bottom - 1; y >= dst.top; --y) copyRow(y);
    else
        for (int y = dst.top; y < dst.bottom; ++y) copyRow(y);
}

}  // namespace win
