// SPDX-License-Identifier: MIT
// The heap's less frequent operations: allocation the long way, the sizes
// and lock counts an entry does not hold itself, reallocation and the test
// settings. The frequent calls are inline in the header.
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
    if (heldBits_ != 0) ReleaseHeld();  // its slot may be the one left
    Storage storage = store_.Allocate(bytes);
    if (!storage.data) return 0;
    HandleEntry *entry = nullptr;
    HANDLE block = handles_.Acquire(&entry);
    if (block == 0) {
        store_.Release(storage);
        return 0;
    }
    entry->bits |= flags & GMEM_MOVEABLE;
    Place(block, entry, storage, bytes);
    FillNew(storage.data, 0, bytes, (flags & GMEM_ZEROINIT) != 0);
    liveBytes_ += bytes;
    return block;
}

HGLOBAL GlobalHeap::FreeCarefully(HGLOBAL block, HandleEntry *entry) noexcept {
    Storage storage = StorageOf(entry);
    liveBytes_ -= SizeOf(block, entry, storage);  // before the storage, which may hold the size, goes
    if (entry->Size() == HandleEntry::kSizeAside) sizesAside_.Erase(block);
    if (entry->Locks() == HandleEntry::kLocksAside) locksAside_.Erase(block);
    Retire(storage);
    handles_.Release(block);
    return 0;
}

HGLOBAL GlobalHeap::ReleaseAndAllocateCarefully(Storage storage, WORD flags, DWORD bytes) noexcept {
    store_.Release(storage);
    return AllocateCarefully(flags, bytes);
}

HGLOBAL GlobalHeap::AllocateHeaded(WORD flags, DWORD bytes) noexcept {
    if (bytes > kMaxSmallBlock) return AllocateCarefully(flags, bytes);
    return AllocateInSlot(flags, bytes);
}

// --- sizes -----------------------------------------------------------------

void GlobalHeap::Place(HGLOBAL block, HandleEntry *entry, Storage storage, size_t bytes) noexcept {
    if (entry->Size() == HandleEntry::kSizeAside) sizesAside_.Erase(block);
    SizeCode size = SizeCode(bytes & 1);  // fresh storage is of the class of `bytes`
    if (storage.piece) {
        store_.SetPieceSize(storage.ref, bytes);
        size = HandleEntry::kSizeOfPiece;
    } else if (IsHeadedClass(storage.sizeClass)) {
        store_.SetHeadedSize(storage.ref, bytes);
        size = HandleEntry::kSizeOfClass;
    }
    entry->SetStorage(storage.ref, size);
}

bool GlobalHeap::Resize(HGLOBAL block, HandleEntry *entry, Storage storage, size_t bytes) noexcept {
    if (storage.piece || IsHeadedClass(storage.sizeClass) || SizeClassOf(bytes) == storage.sizeClass) {
        Place(block, entry, storage, bytes);
        return true;
    }
    // A pinned block resized within its slot to a size of another class.
    if (!sizesAside_.Set(block, static_cast<uint16_t>(bytes))) return false;  // at most a slot
    entry->SetSize(HandleEntry::kSizeAside);
    return true;
}

// --- locks -------------------------------------------------------------------

void *GlobalHeap::LockAside(HGLOBAL block, HandleEntry *entry) noexcept {
    if (entry->Locks() < HandleEntry::kLocksAside) {
        if (!locksAside_.Set(block, HandleEntry::kLocksAside)) return nullptr;
        entry->SetLocks(HandleEntry::kLocksAside);
    } else {
        uint16_t locks = *locksAside_.Find(block);
        if (locks == UINT8_MAX) return nullptr;  // GlobalFlags tells the count in a byte
        if (!locksAside_.Set(block, static_cast<uint16_t>(locks + 1))) return nullptr;
    }
    return Address(entry);
}

BOOL GlobalHeap::UnlockAside(HGLOBAL block, HandleEntry *entry) noexcept {
    uint16_t locks = *locksAside_.Find(block);
    if (locks > HandleEntry::kLocksAside) {
        locksAside_.Set(block, static_cast<uint16_t>(locks - 1));  // replaces: never allocates
    } else {
        locksAside_.Erase(block);
        entry->SetLocks(HandleEntry::kLocksAside - 1);
    }
    return TRUE;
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
        entry->SetMoveable(flags & GMEM_MOVEABLE);
        return block;
    }
    Storage current = StorageOf(entry);
    const size_t oldBytes = SizeOf(block, entry, current);
    if (hooksActive_ && !Admit(oldBytes, bytes)) return 0;
    const bool zero = (flags & GMEM_ZEROINIT) != 0;
    const bool fits = bytes <= BlockStore::Capacity(current);
    const bool mayMove = entry->Locks() == 0 && (entry->Moveable() || (flags & GMEM_MOVEABLE));

    if (mayMove && (checking_ || !fits || BlockStore::Oversized(current, bytes))) {
        if (checking_ || !current.big() || bytes <= kMaxSmallBlock)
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
    if (!Resize(block, entry, current, bytes)) return 0;
    FillNew(current.data, oldBytes, bytes, zero);
    liveBytes_ = liveBytes_ - oldBytes + bytes;
    return block;
}

// Allocating storage leaves the handle table alone, so entry stays valid.
HGLOBAL GlobalHeap::MoveBlock(HGLOBAL block, HandleEntry *entry, Storage old, size_t oldBytes,
                              size_t bytes, bool zero) noexcept {
    if (heldBits_ != 0) ReleaseHeld();
    Storage fresh = store_.Allocate(bytes);
    if (!fresh.data) return 0;
    std::memcpy(fresh.data, old.data, std::min(oldBytes, bytes));
    FillNew(fresh.data, oldBytes, bytes, zero);
    Retire(old);
    liveBytes_ = liveBytes_ - oldBytes + bytes;
    Place(block, entry, fresh, bytes);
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
        LiveBytes() + (newBytes - oldBytes) > capBytes_)
        return false;
    return true;
}

void GlobalHeap::UpdateHooksActive() noexcept {
    hooksActive_ = failCountdown_ > 0 || successesLeft_ >= 0 || capBytes_ != kNoCap;
    careful_ = hooksActive_ || checking_;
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
    UpdateHooksActive();
}

void GlobalHeap::Reset() noexcept {
    quarantine_.Forget();
    heldBits_ = 0;
    store_.ReleaseAll();
    handles_.Clear();
    locksAside_.Clear();
    sizesAside_.Clear();
    liveBytes_ = 0;
    invalidUses_ = 0;
    checking_ = false;
    failCountdown_ = 0;
    successesLeft_ = -1;
    capBytes_ = kNoCap;
    UpdateHooksActive();
}

size_t GlobalHeap::FootprintBytes() const noexcept {
    return store_.FootprintBytes() + handles_.FootprintBytes() + locksAside_.FootprintBytes() +
           sizesAside_.FootprintBytes();
}

}  // namespace win
