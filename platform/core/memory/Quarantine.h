// SPDX-License-Identifier: MIT
// Storage of freed or moved-away blocks, poisoned and held back from reuse
// for a while when the heap checks its callers: a stale address then reads
// the poison pattern instead of someone else's live data. The oldest held
// storage goes back to the store once more than kMaxHeld pieces or
// kMaxHeldBytes bytes are held.
//
// Held storage stays allocated from the C library's point of view, so a
// sanitizer sees no fault in reading it; once released it is ordinary
// freed memory again.
#pragma once
#include <cstddef>
#include <vector>

#include "core/memory/BlockStore.h"

namespace win {

inline constexpr unsigned char kFreedPoison = 0xDD;    // freed or moved-away bytes
inline constexpr unsigned char kUnwrittenFill = 0xCD;  // new bytes not zeroed

class Quarantine {
public:
    static constexpr size_t kMaxHeld = 4096;
    static constexpr size_t kMaxHeldBytes = 8u << 20;

    constexpr explicit Quarantine(BlockStore &store) : store_(store) {}

    // Poisons the whole storage and holds it; releases the oldest as needed.
    void Hold(Storage storage) noexcept;
    // Releases everything held.
    void Flush() noexcept;
    // Forgets everything held without releasing it (the store was emptied).
    void Forget() noexcept;

private:
    void ReleaseOldest() noexcept;

    BlockStore &store_;
    std::vector<Storage> ring_;  // kMaxHeld slots once used
    size_t first_ = 0, count_ = 0, heldBytes_ = 0;
};

}  // namespace win
