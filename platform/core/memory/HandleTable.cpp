#include "core/memory/HandleTable.h"

#include <new>

namespace win {

HANDLE HandleTable::Acquire() noexcept {
    uint32_t handle = freeHead_;
    if (handle != 0) {
        freeHead_ = entries_[handle].size;
    } else {
        if (entries_.empty()) {
            try {
                entries_.reserve(256);
            } catch (const std::bad_alloc &) {
                return 0;
            }
            entries_.push_back(HandleEntry{});  // handle 0
        }
        if (entries_.size() > kMaxHandles) return 0;
        try {
            entries_.push_back(HandleEntry{});
        } catch (const std::bad_alloc &) {
            return 0;
        }
        handle = static_cast<uint32_t>(entries_.size() - 1);
    }
    entries_[handle] = HandleEntry{nullptr, 0, 0, 0, 0, 1};
    ++liveCount_;
    return static_cast<HANDLE>(handle);
}

void HandleTable::Release(HANDLE handle) noexcept {
    entries_[handle] = HandleEntry{nullptr, freeHead_, 0, 0, 0, 0};
    freeHead_ = handle;
    --liveCount_;
}

void HandleTable::Clear() noexcept {
    entries_.clear();
    entries_.shrink_to_fit();
    freeHead_ = 0;
    liveCount_ = 0;
}

}  // namespace win
