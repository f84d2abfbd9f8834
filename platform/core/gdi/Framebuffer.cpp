// SPDX-License-Identifier: MIT
#include "core/gdi/Framebuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace win {

// Holds the rectangle arithmetic and the pixel operations built on it. fill, invert, blit and
// scroll first cut their rectangle to the bounds, then reach pixels through row(), so the same
// loops serve owned storage and views with a wider stride. Right and bottom edges are exclusive,
// and an intersection without area becomes all zeros, which makes those loops run zero times.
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
    : width_(width), height_(height), stride_(width),
      owned_(static_cast<size_t>(width) * height, fill) {
    base_ = owned_.data();
}

// owned_ stays empty, which is how isView() tells a view apart. The memory at pixels must outlive
// the view.
Framebuffer Framebuffer::View(uint32_t *pixels, int width, int height, int stride) {
    Framebuffer view;
    view.width_ = width;
    view.height_ = height;
    view.stride_ = stride;
    view.base_ = pixels;
    return view;
}

Framebuffer::Framebuffer(const Framebuffer &other) {
    copyFrom(other);
}

Framebuffer &Framebuffer::operator=(const Framebuffer &other) {
    if (this != &other) copyFrom(other);
    return *this;
}

Framebuffer::Framebuffer(Framebuffer &&other) noexcept {
    takeFrom(other);
}

Framebuffer &Framebuffer::operator=(Framebuffer &&other) noexcept {
    if (this != &other) takeFrom(other);
    return *this;
}

// Rows are copied singly because the source may be a view with gaps: width 100 and stride 128
// leave 28 pixels per row that the packed copy drops.
void Framebuffer::copyFrom(const Framebuffer &other) {
    owned_.resize(static_cast<size_t>(other.width_) * other.height_);
    width_ = stride_ = other.width_;
    height_ = other.height_;
    base_ = owned_.data();
    for (int y = 0; y < height_; ++y)
        std::memcpy(row(y), other.row(y), static_cast<size_t>(width_) * sizeof(uint32_t));
}

// base_ is taken over, not recomputed from owned_, because a view has no storage of its own to
// derive it from. The source ends as an empty 0 by 0 framebuffer.
void Framebuffer::takeFrom(Framebuffer &other) {
    owned_ = std::move(other.owned_);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    stride_ = std::exchange(other.stride_, 0);
    base_ = std::exchange(other.base_, nullptr);
    other.owned_.clear();
}

std::vector<uint32_t> Framebuffer::pixels() const {
    std::vector<uint32_t> all;
    all.reserve(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) all.insert(all.end(), row(y), row(y) + width_);
    return all;
}

void Framebuffer::resize(int width, int height, uint32_t fill) {
    // A view goes on even at an unchanged size, since it must still come away owning its pixels.
    if (width == width_ && height == height_ && !isView()) return;
    std::vector<uint32_t, PixelAllocator<uint32_t>> next(static_cast<size_t>(width) * height,
                                                         fill);
    // Only the shared top-left part is kept. Going from 100x50 to 80x60 copies 80 pixels of 50
    // rows, and the last 10 rows keep the fill colour.
    int w = std::min(width, width_), h = std::min(height, height_);
    for (int y = 0; y < h; ++y)
        std::memcpy(next.data() + static_cast<size_t>(y) * width, row(y), w * sizeof(uint32_t));
    owned_.swap(next);
    width_ = stride_ = width;
    height_ = height;
    base_ = owned_.data();
}

uint32_t Framebuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return row(y)[x];
}

void Framebuffer::setPixel(int x, int y, uint32_t color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = color;
}

// Eight stores a step, which the compiler makes into two of 16 bytes: a
// plain loop of single stores fills a row several times slower.
void FillPixels(uint32_t *pixels, int count, uint32_t color) {
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        pixels[x] = color, pixels[x + 1] = color, pixels[x + 2] = color, pixels[x + 3] = color;
        pixels[x + 4] = color, pixels[x + 5] = color, pixels[x + 6] = color, pixels[x + 7] = color;
    }
    // Takes what the steps of eight leave: for a count of 19, the last 3 pixels.
    for (; x < count; ++x) pixels[x] = color;
}

void Framebuffer::fill(const PixelRect &rect, uint32_t color) {
    PixelRect r = rect.intersect(bounds());
    for (int y = r.top; y < r.bottom; ++y) FillPixels(row(y) + r.left, r.width(), color);
}

void Framebuffer::invert(const PixelRect &rect) {
    // The XOR leaves the top byte alone and undoes itself when repeated: 0x00FF0000 becomes
    // 0x0000FFFF, then red again.
    PixelRect r = rect.intersect(bounds());
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) row(y)[x] ^= 0x00FFFFFF;
}

void Framebuffer::blit(const Framebuffer &source, const PixelRect &from, int x, int y) {
    PixelRect src = from.intersect(source.bounds());
    // Shift so that the clipped source lands where the unclipped one would.
    int dx = x - from.left, dy = y - from.top;
    // With from.left = -5 and x = 10, dx is 15, so source column 0 lands at 15. Subtracting dx and
    // dy turns a destination position back into its source. The rows go through memcpy, so the two
    // areas must not overlap in memory; scroll() handles moves within one framebuffer.
    PixelRect dst = src.offset(dx, dy).intersect(bounds());
    for (int row_y = dst.top; row_y < dst.bottom; ++row_y)
        std::memcpy(row(row_y) + dst.left, source.row(row_y - dy) + (dst.left - dx),
                    dst.width() * sizeof(uint32_t));
}

void Framebuffer::scroll(const PixelRect &clip, int dx, int dy) {
    PixelRect c = clip.intersect(bounds());
    // Keeps only destinations whose source also lies in the clip. For columns 0 to 100 and dx =
    // 10, columns 10 to 100 are written, and the first 10 keep their old pixels for the caller to
    // repaint.
    PixelRect dst = c.offset(dx, dy).intersect(c);
    if (dst.empty()) return;
    int w = dst.width();
    auto copyRow = [&](int y) {
        std::memmove(row(y) + dst.left, row(y - dy) + (dst.left - dx), w * sizeof(uint32_t));
    };
    // Moving down starts at the bottom row, so that each row is read before it is overwritten;
    // moving up needs the opposite order. With dy = 0 a row overlaps itself, which memmove allows.
    if (dy > 0)
        for (int y = dst.bottom - 1; y >= dst.top; --y) copyRow(y);
    else
        for (int y = dst.top; y < dst.bottom; ++y) copyRow(y);
}

}  // namespace win
