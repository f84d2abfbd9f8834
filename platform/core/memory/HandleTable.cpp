#include "core/memory/HandleTable.h"

#include <new>

namespace win {

HANDLE HandleTable::AcquireNew(HandleEntry **entry) noexcept {
    try {
        if (entries_.empty()) {
            entries_.reserve(256);
            entries_.push_back(HandleEntry{});  // handle 0
        }
        if (entries_.size() > kMaxHandles) return 0;
        entries_.push_back(HandleEntry{0, 0, 0, HandleEntry::kLive});
    } catch (const std::bad_alloc &) {
        return 0;
    }
    ++liveCount_;
    *entry = &entries_.back();
    return static_cast<HANDLE>(entries_.size() - 1);
}

void HandleTable::Clear() noexcept {
    entries_.clear();
    entries_.shrink_to_fit();
    freeHead_ = 0;
    liveCount_ = 0;
}

}  // namespace win
