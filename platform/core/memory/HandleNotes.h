// SPDX-License-Identifier: MIT
// Values noted aside for the few handles that need more than their
// handle-table entry holds: lock counts above 2, and the sizes of blocks
// resized in place to a size their slot's class does not tell. A sorted
// array of (handle, value), so that an empty one costs nothing and a
// lookup is a binary search over the handful of handles noted.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "win/types.h"

namespace win {

class HandleNotes {
public:
    // The value noted for the handle, or null.
    const uint16_t *Find(HANDLE handle) const noexcept {
        auto at = LowerBound(handle);
        return at != notes_.end() && at->handle == handle ? &at->value : nullptr;
    }
    // Notes a value for the handle (replacing any); false when memory is
    // short, nothing changed.
    bool Set(HANDLE handle, uint16_t value) noexcept {
        auto at = LowerBound(handle);
        if (at != notes_.end() && at->handle == handle) {
            at->value = value;
            return true;
        }
        try {
            notes_.insert(at, Note{handle, value});
        } catch (const std::bad_alloc &) {
            return false;
        }
        return true;
    }
    void Erase(HANDLE handle) noexcept {
        auto at = LowerBound(handle);
        if (at != notes_.end() && at->handle == handle) notes_.erase(at);
    }
    void Clear() noexcept {
        notes_.clear();
        notes_.shrink_to_fit();
    }
    size_t FootprintBytes() const noexcept { return notes_.capacity() * sizeof(Note); }

private:
    struct Note {
        HANDLE handle;
        uint16_t value;
    };
    std::vector<Note>::iterator LowerBound(HANDLE handle) noexcept {
        return std::lower_bound(notes_.begin(), notes_.end(), handle,
                                [](const Note &note, HANDLE h) { return note.handle < h; });
    }
    std::vector<Note>::const_iterator LowerBound(HANDLE handle) const noexcept {
        return std::lower_bound(notes_.begin(), notes_.end(), handle,
                                [](const Note &note, HANDLE h) { return note.handle < h; });
    }

    std::vector<Note> notes_;
};

}  // namespace win
