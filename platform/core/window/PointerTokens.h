// SPDX-License-Identifier: MIT
// The addresses carried in a 32-bit lParam (this platform's addresses do not
// fit): each PointerToLParam takes the next of a ring of slots, so a token
// names its address until that many more have been made.
#pragma once
#include <array>

#include "win/types.h"

namespace win {

class PointerTokens {
public:
    LPARAM make(const void *address) {
        if (!address) return 0;
        int slot = next_;
        next_ = (next_ + 1) % kSlots;
        slots_[slot] = address;
        return kTag | slot;
    }
    // The address of a token; null for 0 and for anything not a token.
    void *address(LPARAM token) const {
        if ((token & ~static_cast<LPARAM>(kSlots - 1)) != kTag) return nullptr;
        return const_cast<void *>(slots_[token & (kSlots - 1)]);
    }
    void clear() {
        slots_.fill(nullptr);
        next_ = 0;
    }

private:
    static constexpr LPARAM kTag = 0x40000000;
    static constexpr int kSlots = 4096;
    std::array<const void *, kSlots> slots_{};
    int next_ = 0;
};

}  // namespace win
