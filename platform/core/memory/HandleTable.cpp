// SPDX-License-Identifier: MIT
#include "core/memory/HandleTable.h"

#include <cstring>

namespace win {

// Defines the table's static entries, all zero and so not live, and the reset back to that state.
constinit HandleEntry HandleTable::entries_[kMaxHandles + 1] = {};

void HandleTable::Clear() noexcept {
    // Must precede the reset of used_, which bounds the entries ever written.
    std::memset(entries_, 0, used_ * sizeof(HandleEntry));
    used_ = 1;
    freeHead_ = 0;
    liveCount_ = 0;
}

}  // namespace win
