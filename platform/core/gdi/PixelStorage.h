// SPDX-License-Identifier: MIT
// The storage of framebuffers' pixels. A large block is mapped on its own,
// so that a child task (core/misc/ProcessApi.cpp) can be made without it:
// a child task never draws, and after a fork every page the program and
// its child both hold is copied at the program's first write to it, so
// pixels shared with a child would make the drawing after each child task
// copy them all.
#pragma once
#include <cstddef>
#include <new>

namespace win {

constexpr size_t kMappedPixelBytes = 64 * 1024;
// A mapped block of pixels; throws std::bad_alloc when none can be had.
void *MapPixels(size_t bytes);
void UnmapPixels(void *block, size_t bytes);
// While `apart`, the mapped blocks are left out of a child process made by
// fork; a fork made otherwise (a test's) keeps them.
void KeepPixelsFromChildren(bool apart);

template <class T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U> &) {}

    T *allocate(size_t n) {
        size_t bytes = n * sizeof(T);
        if (bytes < kMappedPixelBytes) return static_cast<T *>(::operator new(bytes));
        return static_cast<T *>(MapPixels(bytes));
    }
    void deallocate(T *block, size_t n) {
        size_t bytes = n * sizeof(T);
        if (bytes < kMappedPixelBytes)
            ::operator delete(block);
        else
            UnmapPixels(block, bytes);
    }
    template <class U>
    bool operator==(const PixelAllocator<U> &) const {
        return true;
    }
};

}  // namespace win
