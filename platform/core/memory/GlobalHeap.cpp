// The heap's less frequent operations: reallocation and the test
// settings. The frequent calls are inline in the header.
#include "core/memory/GlobalHeap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "win/constants.h"

namespace win {

// --- reallocation --------------------------------------------------------

HGLOBAL GlobalHeap::Reallocate(HGLOBAL block, DWORD bytes, WORD flags) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry) return 0;
    if (flags & GMEM_MODIFY) {
        entry->moveable = (flags & GMEM_MOVEABLE) ? 1 : 0;
        return block;
    }
    if (hooksActive_ && !Admit(entry->size, bytes)) return 0;
    const bool zero = (flags & GMEM_ZEROINIT) != 0;
    Storage current{entry->data, entry->kind};
    const bool fits = bytes <= BlockStore::Capacity(current);
    const bool mayMove = entry->locks == 0 && (entry->moveable || (flags & GMEM_MOVEABLE));

    if (mayMove && (checking_ || !fits || BlockStore::Oversized(current, bytes))) {
        if (checking_ || current.kind != Storage::kBig || bytes <= kMaxSmallBlock)
            return MoveBlock(block, bytes, zero);
        // Big to big: realloc may grow or shrink without copying.
        if (!store_.ResizeBig(current, bytes)) return 0;
        entry->data = current.data;
    } else if (!fits) {
        return 0;  // locked or fixed, and no room where it is
    }
    FillNew(entry->data, entry->size, bytes, zero);
    liveBytes_ = liveBytes_ - entry->size + bytes;
    entry->size = bytes;
    return block;
}

HGLOBAL GlobalHeap::MoveBlock(HGLOBAL block, size_t bytes, bool zero) noexcept {
    Storage fresh = store_.Allocate(bytes);
    if (!fresh.data) return 0;
    HandleEntry *entry = handles_.Find(block);
    std::memcpy(fresh.data, entry->data, std::min<size_t>(entry->size, bytes));
    FillNew(fresh.data, entry->size, bytes, zero);
    Retire(Storage{entry->data, entry->kind});
    liveBytes_ = liveBytes_ - entry->size + bytes;
    entry->data = fresh.data;
    entry->kind = fresh.kind;
    entry->size = static_cast<uint32_t>(bytes);
    return block;
}

// --- test settings -------------------------------------------------------

bool GlobalHeap::Admit(size_t oldBytes, size_t newBytes) noexcept {
    if (failCountdown_ > 0 && --failCountdown_ == 0) {
        UpdateHooksActive();
        return false;
    }
    if (successesLeft_ == 0) return false;
    if (successesLeft_ > 0) --successesLeft_;
    if (capBytes_ != kNoCap && newBytes > oldBytes &&
        liveBytes_ + (newBytes - oldBytes) > capBytes_)
        return false;
    return true;
}

void GlobalHeap::UpdateHooksActive() noexcept {
    hooksActive_ = failCountdown_ > 0 || successesLeft_ >= 0 || capBytes_ != kNoCap;
}

void GlobalHeap::FailAllocation(unsigned nth) noexcept {
    failCountdown_ = nth;
    UpdateHooksActive();
}

void GlobalHeap::FailAllocationsAfter(long count) noexcept {
    successesLeft_ = count < 0 ? -1 : count;
    UpdateHooksActive();
}

void GlobalHeap::CapBytes(size_t bytes) noexcept {
    capBytes_ = bytes;
    UpdateHooksActive();
}

void GlobalHeap::SetChecking(bool on) noexcept {
    if (checking_ && !on) quarantine_.Flush();
    checking_ = on;
}

void GlobalHeap::Reset() noexcept {
    quarantine_.Forget();
    store_.ReleaseAll();
    handles_.Clear();
    liveBytes_ = 0;
    invalidUses_ = 0;
    checking_ = false;
    failCountdown_ = 0;
    successesLeft_ = -1;
    capBytes_ = kNoCap;
    UpdateHooksActive();
}

size_t GlobalHeap::FootprintBytes() const noexcept {
    return store_.FootprintBytes() + handles_.FootprintBytes();
}

}  // namespace win
