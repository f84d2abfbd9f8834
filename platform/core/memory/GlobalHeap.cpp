// The heap's less frequent operations: allocation the long way,
// reallocation and the test settings. The frequent calls are inline in the
// header.
#include "core/memory/GlobalHeap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "win/constants.h"

namespace win {

constinit GlobalHeapStorage theGlobalHeap;

// --- allocation ----------------------------------------------------------

HGLOBAL GlobalHeap::AllocateCarefully(WORD flags, DWORD bytes) noexcept {
    if (hooksActive_ && !Admit(0, bytes)) return 0;
    Storage storage = store_.Allocate(bytes);
    if (!storage.data) return 0;
    HandleEntry *entry = nullptr;
    HANDLE block = handles_.Acquire(&entry);
    if (block == 0) {
        store_.Release(storage);
        return 0;
    }
    entry->flags = static_cast<uint8_t>(HandleEntry::kLive |
                                        ((flags & GMEM_MOVEABLE) ? HandleEntry::kMoveable : 0));
    Place(entry, storage, bytes);
    FillNew(storage.data, 0, bytes, (flags & GMEM_ZEROINIT) != 0);
    liveBytes_ += bytes;
    return block;
}

// --- reallocation --------------------------------------------------------

namespace {

// Half as much again: n growth steps then move a block O(log n) times.
size_t WithGrowthReserve(size_t bytes) noexcept {
    return bytes > SIZE_MAX / 3 ? bytes : bytes + bytes / 2;
}

}  // namespace

HGLOBAL GlobalHeap::Reallocate(HGLOBAL block, DWORD bytes, WORD flags) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry) return 0;
    if (flags & GMEM_MODIFY) {
        if (flags & GMEM_MOVEABLE)
            entry->flags |= HandleEntry::kMoveable;
        else
            entry->flags &= static_cast<uint8_t>(~HandleEntry::kMoveable);
        return block;
    }
    const size_t oldBytes = SizeOf(entry);
    if (hooksActive_ && !Admit(oldBytes, bytes)) return 0;
    const bool zero = (flags & GMEM_ZEROINIT) != 0;
    Storage current = StorageOf(entry);
    const bool fits = bytes <= BlockStore::Capacity(current);
    const bool mayMove =
        entry->locks == 0 && ((entry->flags & HandleEntry::kMoveable) || (flags & GMEM_MOVEABLE));

    if (mayMove && (checking_ || !fits || BlockStore::Oversized(current, bytes))) {
        if (checking_ || current.kind != Storage::kBig || bytes <= kMaxSmallBlock)
            return MoveBlock(block, entry, current, oldBytes, bytes, zero);
        // Big to big: realloc may grow or shrink without copying (the ref
        // stays). A block that grows gets room ahead, so that growing it
        // step by step (the clipboard text, line by line) copies its bytes
        // a few times in all rather than at every step; its size stays
        // what was asked for.
        size_t capacity = fits ? bytes : WithGrowthReserve(bytes);
        if (!store_.ResizeBig(current, capacity) &&
            !(capacity > bytes && store_.ResizeBig(current, bytes)))
            return 0;
    } else if (!fits) {
        return 0;  // locked or fixed, and no room where it is
    }
    FillNew(current.data, oldBytes, bytes, zero);
    liveBytes_ = liveBytes_ - oldBytes + bytes;
    SetSize(entry, bytes);
    return block;
}

// Allocating storage leaves the handle table alone, so entry stays valid.
HGLOBAL GlobalHeap::MoveBlock(HGLOBAL block, HandleEntry *entry, Storage old, size_t oldBytes,
                              size_t bytes, bool zero) noexcept {
    Storage fresh = store_.Allocate(bytes);
    if (!fresh.data) return 0;
    std::memcpy(fresh.data, old.data, std::min(oldBytes, bytes));
    FillNew(fresh.data, oldBytes, bytes, zero);
    Retire(old);
    liveBytes_ = liveBytes_ - oldBytes + bytes;
    Place(entry, fresh, bytes);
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
