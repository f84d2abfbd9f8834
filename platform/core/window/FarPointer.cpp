// Tokens for addresses carried in a 32-bit lParam.
#include <array>

#include "win/win.h"

namespace {

const LPARAM kTokenTag = 0x40000000;
const int kSlots = 4096;
std::array<const void *, kSlots> slots;
int nextSlot = 0;

}  // namespace

LPARAM PointerToLParam(const void *address) {
    if (!address) return 0;
    int slot = nextSlot;
    nextSlot = (nextSlot + 1) % kSlots;
    slots[slot] = address;
    return kTokenTag | slot;
}

void *LParamToPointer(LPARAM token) {
    if ((token & ~(kSlots - 1)) != kTokenTag) return nullptr;
    return const_cast<void *>(slots[token & (kSlots - 1)]);
}
