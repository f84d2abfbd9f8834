// The global-memory heap behind GlobalAlloc and its siblings: the one owner
// of every block, its handle and its storage, and of the test settings
// (failure injection, a byte cap, checking mode).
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
// - Zero-byte blocks are real blocks with an address (never dereference
//   more than 0 bytes of it).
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
        return capBytes_ > liveBytes_ ? capBytes_ - liveBytes_ : 0;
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
    size_t LiveBytes() const noexcept { return liveBytes_; }
    size_t FootprintBytes() const noexcept;
    size_t InvalidHandleUses() const noexcept { return invalidUses_; }

private:
    constexpr GlobalHeap() noexcept : quarantine_(store_) {}
    friend union GlobalHeapStorage;

    HandleEntry *Find(HGLOBAL block) noexcept {
        HandleEntry *entry = handles_.Find(block);
        if (!entry && block != 0) ++invalidUses_;
        return entry;
    }
    // GlobalAlloc when a test setting is in force, the block is big or
    // zeroed, or a slab or the handle table must grow first.
    HGLOBAL AllocateCarefully(WORD flags, DWORD bytes) noexcept;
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

    // The entry's view of its storage.
    static uint8_t KindOf(const HandleEntry *entry) noexcept {
        return entry->flags & HandleEntry::kKindMask;
    }
    static bool IsPiece(const HandleEntry *entry) noexcept {
        return KindOf(entry) >= Storage::kIndividual;
    }
    static bool IsBig(const HandleEntry *entry) noexcept { return KindOf(entry) == Storage::kBig; }
    Storage StorageOf(const HandleEntry *entry) const noexcept {
        return {store_.Address(entry->ref, IsPiece(entry)), entry->ref, KindOf(entry)};
    }
    size_t SizeOf(const HandleEntry *entry) const noexcept {
        return IsBig(entry) ? store_.PieceSize(entry->ref) : entry->size;
    }
    // Points the entry at storage holding a block of `bytes`.
    void Place(HandleEntry *entry, Storage storage, size_t bytes) noexcept {
        entry->ref = storage.ref;
        entry->flags = static_cast<uint8_t>(
            (entry->flags & (HandleEntry::kLive | HandleEntry::kMoveable)) | storage.kind);
        if (storage.kind == Storage::kBig)
            store_.SetPieceSize(storage.ref, bytes);
        else
            entry->size = static_cast<uint16_t>(bytes);  // at most kMaxSmallBlock
    }
    void SetSize(HandleEntry *entry, size_t bytes) noexcept {
        if (IsBig(entry))
            store_.SetPieceSize(entry->ref, bytes);
        else
            entry->size = static_cast<uint16_t>(bytes);  // at most kMaxSmallBlock
    }

    BlockStore store_;
    HandleTable handles_;
    Quarantine quarantine_;
    size_t liveBytes_ = 0;
    size_t invalidUses_ = 0;

    bool hooksActive_ = false;  // any of the settings below in force
    bool checking_ = false;
    unsigned failCountdown_ = 0;  // the allocation that brings it to 0 fails
    long successesLeft_ = -1;     // -1: no limit
    size_t capBytes_ = kNoCap;
};

// --- the frequent calls ---------------------------------------------------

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

// The usual case, kept free of calls but the one to the careful path: no
// test setting, a small block that needs no zeroing, a freed handle and a
// slot at hand.
inline HGLOBAL GlobalHeap::Allocate(WORD flags, DWORD bytes) noexcept {
    if (hooksActive_ || checking_ || (flags & GMEM_ZEROINIT) || bytes > kMaxSmallBlock)
        return AllocateCarefully(flags, bytes);
    HandleEntry *entry = nullptr;
    HANDLE block = handles_.TakeQuickly(&entry);
    if (block == 0) return AllocateCarefully(flags, bytes);
    Storage storage;
    if (!store_.TakeSlot(bytes, &storage)) {
        handles_.Release(block);  // the careful path takes it again
        return AllocateCarefully(flags, bytes);
    }
    entry->ref = storage.ref;
    entry->size = static_cast<uint16_t>(bytes);
    entry->flags = static_cast<uint8_t>(HandleEntry::kLive | storage.kind |
                                        ((flags & GMEM_MOVEABLE) ? HandleEntry::kMoveable : 0));
    liveBytes_ += bytes;
    return block;
}

inline void *GlobalHeap::Lock(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry || entry->locks == UINT8_MAX) return nullptr;  // the count has one byte
    ++entry->locks;
    return store_.Address(entry->ref, IsPiece(entry));
}

inline BOOL GlobalHeap::Unlock(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry || entry->locks == 0) return FALSE;
    --entry->locks;
    return entry->locks != 0;
}

inline HGLOBAL GlobalHeap::Free(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    if (!entry) return block;
    // A locked block is freed too: an expanded line's text is freed while
    // it still holds its expansion lock.
    liveBytes_ -= SizeOf(entry);  // before the storage, which may hold the size, goes
    Retire(StorageOf(entry));
    handles_.Release(block);
    return 0;
}

inline DWORD GlobalHeap::Size(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    return entry ? static_cast<DWORD>(SizeOf(entry)) : 0;
}

inline WORD GlobalHeap::Flags(HGLOBAL block) noexcept {
    HandleEntry *entry = Find(block);
    return entry ? entry->locks : 0;
}

}  // namespace win
