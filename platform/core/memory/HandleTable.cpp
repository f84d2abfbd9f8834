#include "core/memory/HandleTable.h"

#include <new>

namespace win {

HANDLE HandleTable::AcquireNew(HandleEntry **entry) noexcept {
    if (used_ == entries_.size()) {
        if (entries_.size() > kMaxHandles) return 0;
        size_t grown = entries_.empty() ? 256 : entries_.size() * 2;
        if (grown > size_t(kMaxHandles) + 1) grown = size_t(kMaxHandles) + 1;
        try {
            entries_.resize(grown);
        } catch (const std::bad_alloc &) {
            return 0;
        }
        count_ = static_cast<uint32_t>(grown);
        if (used_ == 0) used_ = 1;  // handle 0 is never given out
    }
    return TakeQuickly(entry);
}

void HandleTable::Clear() noexcept {
    entries_.clear();
    entries_.shrink_to_fit();
    count_ = 0;
    used_ = 0;
    freeHead_ = 0;
    liveCount_ = 0;
}

}  // namespace win
