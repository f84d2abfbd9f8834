// SPDX-License-Identifier: MIT
#include "core/memory/Quarantine.h"

#include <cstring>
#include <new>

namespace win {

// Fills storage with the poison byte and parks it in a ring, where first_ is the oldest piece and
// count_ the number held. Going over either limit sends the oldest back to the store.
void Quarantine::Hold(Storage storage) noexcept {
    size_t bytes = BlockStore::Capacity(storage);
    std::memset(storage.data, kFreedPoison, bytes);
    if (ring_.empty()) {
        try {
            ring_.resize(kMaxHeld);
        } catch (const std::bad_alloc &) {
            store_.Release(storage);  // poisoned, at least, until reused
            return;
        }
    }
    // In a full ring the next slot is the oldest piece's own, so that piece must leave first.
    if (count_ == kMaxHeld) ReleaseOldest();
    ring_[(first_ + count_) % kMaxHeld] = storage;
    ++count_;
    // The loop below stops at one piece, so storage larger than kMaxHeldBytes is still held until
    // the next Hold.
    heldBytes_ += bytes;
    while (heldBytes_ > kMaxHeldBytes && count_ > 1) ReleaseOldest();
}

void Quarantine::ReleaseOldest() noexcept {
    Storage oldest = ring_[first_];
    heldBytes_ -= BlockStore::Capacity(oldest);
    store_.Release(oldest);
    first_ = (first_ + 1) % kMaxHeld;
    --count_;
}

void Quarantine::Flush() noexcept {
    while (count_ > 0) ReleaseOldest();
    first_ = 0;
}

void Quarantine::Forget() noexcept {
    first_ = count_ = heldBytes_ = 0;
}

}  // namespace win
