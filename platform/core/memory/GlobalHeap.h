// SPDX-License-Identifier: MIT
// The global-memory heap behind GlobalAlloc and its siblings: the one owner
// of every block, its handle and its storage, and of the test settings
// (failure injection, a byte cap, checking mode). Sections: the class; the
// one heap; the frequent calls, inline.
//
// Contracts:
// - Handles are 16-bit, 0 for none; an invalid handle (0, never given out,
//   already freed) makes every call return its failure value; a nonzero one
//   is also counted (InvalidHandleUses) so that tests can catch stale
//   handles. Nothing throws and nothing aborts.
// - A locked block never moves. GlobalReAlloc keeps a block where it is when
//   the new size fits its capacity; otherwise it moves the block if it is
//   unlocked and moveable (or the call passes GMEM_MOVEABLE), and fails
//   with 0 if not. An unlocked block shrunk well below its capacity moves
//   to smaller storage. A big block (over 1 KB) that grows beyond its
//   capacity gets half as much again as room ahead, so that growing it in
//   small steps copies its bytes a few times in all; GlobalSize still
//   reports the size asked for.
// - Locks nest up to 255 deep (GlobalFlags tells the count in a byte); one
//   more is refused with null.
// - Zero-byte blocks are real blocks with an address (never dereference
//   more than 0 bytes of it). A block whose size (not 0) is a multiple of 2,
//   4, 8 or 16 is aligned to as much; one over 256 bytes is 8-aligned, over
//   1 KB 16-aligned.
// - Checking mode: new bytes that are not zeroed read 0xCD; freed storage,
//   and the storage a block moved from, read 0xDD and are held back from
//   reuse for a while; an unlocked moveable block moves on every
//   GlobalReAlloc, so a stale address shows at once.
// - One thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/memory/BlockStore.h"
#include "core/memory/HandleNotes.h"
#include "core/memory/HandleTable.h"
#include "core/memory/Quarantine.h"
#include "win/constants.h"
#include "win/types.h"

namespace win {

class GlobalHeap {
public:
    static GlobalHeap &Instance() noexcept;

    // The calls of the same names; the frequent ones are inline, below.
    HGLOBAL Allocate(WORD flags, DWORD bytes) noexcept;
    HGLOBAL Reallocate(HGLOBAL block, DWORD bytes, WORD flags) noexcept;
    void *Lock(HGLOBAL block) noexcept;
    BOOL Unlock(HGLOBAL block) noexcept;
    HGLOBAL Free(HGLOBAL block) noexcept;
    DWORD Size(HGLOBAL block) noexcept;
    WORD Flags(HGLOBAL block) noexcept;
    // Room left: handles, and bytes under the cap (kNoCap without one).
    size_t FreeHandles() const noexcept { return handles_.FreeCount(); }
    size_t FreeBytes() const noexcept {
        if (capBytes_ == kNoCap) return kNoCap;
        size_t live = LiveBytes();
        return capBytes_ > live ? capBytes_ - live : 0;
    }

    // --- test settings and counts ---
    static constexpr size_t kNoCap = SIZE_MAX;
    void FailAllocation(unsigned nth) noexcept;      // 0 cancels
    void FailAllocationsAfter(long count) noexcept;  // < 0 cancels
    void CapBytes(size_t bytes) noexcept;            // kNoCap removes the cap
    void SetChecking(bool on) noexcept;
    bool Checking() const noexcept { return checking_; }
    void Reset() noexcept;
    size_t LiveBlocks() const noexcept { return handles_.LiveCount(); }
    size_t LiveBytes() const noexcept { return liveBytes_ - HeldBytes(); }
    size_t FootprintBytes() const noexcept;
    size_t InvalidHandleUses() const noexcept { return invalidUses_; }

private:
    using SizeCode = HandleEntry::SizeCode;
    static constexpr uint32_t kOneLock = 1u << HandleEntry::kLockShift;
    static_assert(BlockStore::kMaxRef == HandleEntry::kMaxRef);
    static_assert(GMEM_MOVEABLE == HandleEntry::kMoveable);  // the flag is the bit

    constexpr GlobalHeap() noexcept : quarantine_(store_) {}
    friend union GlobalHeapStorage;

    HandleEntry *Find(HGLOBAL block) noexcept {
        HandleEntry *entry = handles_.Find(block);
        if (!entry && block != 0) ++invalidUses_;
        return entry;
    }
    // GlobalAlloc when a test setting is in force, the block is big or
    // zeroed, a slab must be carved first, or every handle is in use.
    HGLOBAL AllocateCarefully(WORD flags, DWORD bytes) noexcept;
    // The usual case for a small block: a handle and a slot at hand.
    HGLOBAL AllocateInSlot(WORD flags, DWORD bytes) noexcept;
    // The usual case above kMaxFineBlock bytes.
    HGLOBAL AllocateHeaded(WORD flags, DWORD bytes) noexcept;
    // The usual case's way out when every handle is in use: the slot it
    // took goes back first.
    [[gnu::noinline, gnu::cold]] HGLOBAL ReleaseAndAllocateCarefully(Storage storage, WORD flags,
                                                                     DWORD bytes) noexcept;
    // Whether a new allocation, or a resize from oldBytes to newBytes, may
    // go ahead under the failure settings; counts it.
    bool Admit(size_t oldBytes, size_t newBytes) noexcept;
    void UpdateHooksActive() noexcept;
    // Gives storage back, through the quarantine in checking mode.
    void Retire(Storage storage) noexcept {
        if (checking_)
            quarantine_.Hold(storage);
        else
            store_.Release(storage);
    }
    void FillNew(void *data, size_t from, size_t to, bool zero) const noexcept {
        if (to <= from) return;
        if (zero)
            std::memset(static_cast<char *>(data) + from, 0, to - from);
        else if (checking_)
            std::memset(static_cast<char *>(data) + from, kUnwrittenFill, to - from);
    }
    HGLOBAL MoveBlock(HGLOBAL block, HandleEntry *entry, Storage old, size_t oldBytes, size_t bytes,
                      bool zero) noexcept;
    // GlobalFree of a piece, a block that may have notes aside, or any
    // block in checking mode; returns 0.
    HGLOBAL FreeCarefully(HGLOBAL block, HandleEntry *entry) noexcept;
    // Lock counts above 2, noted aside; LockAside gives the address, or
    // null when the count is at its most or memory is short.
    void *LockAside(HGLOBAL block, HandleEntry *entry) noexcept;
    BOOL UnlockAside(HGLOBAL block, HandleEntry *entry) noexcept;

    // The entry's view of its storage and size.
    static bool IsPiece(const HandleEntry *entry) noexcept {
        constexpr uint32_t kMask = 3u << HandleEntry::kSizeShift;
        return (entry->bits & kMask) == (HandleEntry::kSizeOfPiece << HandleEntry::kSizeShift);
    }
    // The class of the block's fine slot when the class tells its size
    // (neither a piece, nor a size noted aside, nor a headed slot), else
    // kNotFine; and that size.
    static constexpr uint8_t kNotFine = kClassCount;
    uint8_t FineClassOf(uint32_t bits) const noexcept {
        if (bits & (2u << HandleEntry::kSizeShift)) return kNotFine;
        uint8_t sizeClass = store_.SlotClass(bits >> HandleEntry::kRefShift);
        return IsHeadedClass(sizeClass) ? kNotFine : sizeClass;
    }
    static size_t FineSize(uint32_t bits, uint8_t sizeClass) noexcept {
        return 2 * size_t(sizeClass) - ((bits >> HandleEntry::kSizeShift) & 1);
    }
    void *Address(const HandleEntry *entry) const noexcept {
        return store_.Address(entry->Ref(), IsPiece(entry));
    }
    Storage StorageOf(const HandleEntry *entry) const noexcept {
        return store_.At(entry->Ref(), IsPiece(entry));
    }
    size_t SizeOf(HGLOBAL block, const HandleEntry *entry, Storage storage) const noexcept {
        SizeCode code = entry->Size();
        if (code == HandleEntry::kSizeOfPiece) return store_.PieceSize(storage.ref);
        if (code == HandleEntry::kSizeAside) return *sizesAside_.Find(block);
        if (IsHeadedClass(storage.sizeClass)) return store_.HeadedSize(storage.ref);
        return FineSize(entry->bits, storage.sizeClass);
    }
    // Points the entry at fresh storage for a block of `bytes` (storage of
    // the class of `bytes`, or a piece).
    void Place(HGLOBAL block, HandleEntry *entry, Storage storage, size_t bytes) noexcept;
    // Records a new size of the block where it is; false (nothing changed)
    // when it must be noted aside and memory is short.
    bool Resize(HGLOBAL block, HandleEntry *entry, Storage storage, size_t bytes) noexcept;

    // The slot held back by GlobalFree (see heldBits_): its block's size,
    // the slot back to its class, the slot taken for a block of `bytes`
    // when it is of their class.
    size_t SlotBlockSize(uint32_t bits, uint8_t sizeClass) const noexcept {
        uint32_t ref = bits >> HandleEntry::kRefShift;
        return IsHeadedClass(sizeClass) ? store_.HeadedSize(ref) : FineSize(bits, sizeClass);
    }
    size_t HeldBytes() const noexcept {
        if (heldBits_ == 0) return 0;
        return SlotBlockSize(heldBits_, store_.SlotClass(heldBits_ >> HandleEntry::kRefShift));
    }
    void ReleaseHeld() noexcept {
        uint32_t ref = heldBits_ >> HandleEntry::kRefShift;
        uint8_t sizeClass = store_.SlotClass(ref);
        liveBytes_ -= SlotBlockSize(heldBits_, sizeClass);
        store_.ReleaseSlot(ref, sizeClass);
        heldBits_ = 0;
    }
    bool TakeHeld(size_t bytes, Storage *storage) noexcept {
        if (heldBits_ == 0) return false;
        uint32_t ref = heldBits_ >> HandleEntry::kRefShift;
        uint8_t sizeClass = store_.SlotClass(ref);
        if (sizeClass != SizeClassOf(bytes)) return false;
        liveBytes_ -= SlotBlockSize(heldBits_, sizeClass);
        heldBits_ = 0;
        *storage = {store_.Address(ref, false), ref, sizeClass, false};
        return true;
    }

    BlockStore store_;
    HandleTable handles_;
    Quarantine quarantine_;
    HandleNotes locksAside_;
    HandleNotes sizesAside_;
    size_t liveBytes_ = 0;  // the held block's bytes included
    size_t invalidUses_ = 0;
    // The entry bits of the block GlobalFree freed last, when its storage
    // is a slot not yet given back to its class (0: none). The next
    // allocation of that class takes the slot straight back, and any other
    // GlobalFree gives it back first: a block freed and allocated again at
    // once (a line's text as it is expanded and compacted) costs no look-up
    // of its class on the way out.
    uint32_t heldBits_ = 0;

    bool hooksActive_ = false;  // any of the settings below in force
    bool checking_ = false;
    bool careful_ = false;        // either of the two: GlobalAlloc's one test
    unsigned failCountdown_ = 0;  // the allocation that brings it to 0 fails
    long successesLeft_ = -1;     // -1: no limit
    size_t capBytes_ = kNoCap;
};

// --- the one heap ---------------------------------------------------------

// The one heap: constant-initialised, so that no call pays for a first-use
// check, and never destroyed, so that blocks freed by other objects'
// destructors at exit still find their heap.
union GlobalHeapStorage {
    constexpr GlobalHeapStorage() noexcept : heap() {}
    ~GlobalHeapStorage() {}
    GlobalHeap heap;
};
extern constinit GlobalHeapStorage theGlobalHeap;

inline GlobalHeap &GlobalHeap::Instance() noexcept {
    return theGlobalHeap.heap;
}

// --- the frequent calls ---------------------------------------------------

// The usual case, kept free of calls but the one to the careful path: no
// test setting, a small block that needs no zeroing, a freed handle and a
// slot at hand. Fine blocks take it inline, headed ones in a call.
inline HGLOBAL GlobalHeap::Allocate(WORD flags, DWORD bytes) noexcept {
    if (careful_ || (flags & GMEM_ZEROINIT)) return AllocateCarefully(flags, bytes);
    if (bytes > kMaxFineBlock) return AllocateHeaded(flags, bytes);
    return AllocateInSlot(flags, bytes);
}

// Inline in both callers: GlobalAlloc must not pay for a call.
[[gnu::always_inline]] inline HGLOBAL GlobalHeap::AllocateInSlot(WORD flags, DWORD bytes) noexcept {
    Storage storage;
    if (!TakeHeld(bytes, &storage) && !store_.TakeSlot(bytes, &storage))
        return AllocateCarefully(flags, bytes);
    HandleEntry *entry = nullptr;
    HANDLE block = handles_.TakeQuickly(&entry);
    if (block == 0) return ReleaseAndAllocateCarefully(storage, flags, bytes);
    // A fine class holds an even size and the odd one below it.
    SizeCode size = SizeCode(bytes & 1);
    if (IsHeadedClass(storage.sizeClass)) {
        store_.SetHeadedSize(storage.ref, bytes);
        size = HandleEntry::kSizeOfClass;
    }
    entry->bits = HandleEntry::Make(storage.ref, size, flags & GMEM_MOVEABLE);
    liveBytes_ += bytes;
    return block;
}

inline void *GlobalHeap::Lock(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry) return nullptr;
    if (entry->Locks() >= 2) return LockAside(block, entry);
    entry->bits += kOneLock;
    return Address(entry);
}

inline BOOL GlobalHeap::Unlock(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry) return FALSE;
    uint32_t locks = entry->Locks();
    if (locks == 0) return FALSE;
    if (locks == HandleEntry::kLocksAside) return UnlockAside(block, entry);
    entry->bits -= kOneLock;
    return locks > 1;
}

inline HGLOBAL GlobalHeap::Free(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry) return block;
    // The usual case: a slot (not a piece), nothing noted aside, no
    // checking; the slot is held back (heldBits_). A locked block is freed
    // too: an expanded line's text is freed while it still holds its
    // expansion lock.
    uint32_t bits = entry->bits;
    if ((bits & HandleEntry::kMayBeNoted) == 0 && !checking_) {
        if (heldBits_ != 0) ReleaseHeld();
        heldBits_ = bits;
        handles_.Release(block);
        return 0;
    }
    return FreeCarefully(block, entry);
}

inline DWORD GlobalHeap::Size(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry) return 0;
    uint8_t sizeClass = FineClassOf(entry->bits);
    size_t bytes = sizeClass != kNotFine ? FineSize(entry->bits, sizeClass)
                                         : SizeOf(block, entry, StorageOf(entry));
    return static_cast<DWORD>(bytes);
}

inline WORD GlobalHeap::Flags(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry) return 0;
    uint32_t locks = entry->Locks();
    return static_cast<WORD>(locks == HandleEntry::kLocksAside ? *locksAside_.Find(block) : locks);
}

}  // namespace win
