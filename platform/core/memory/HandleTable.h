// The table of global-memory handles: a flat array of 8-byte entries
// indexed by the handle, with a free list threaded through the free ones.
// Handle 0 is never given out, so at most 65,535 blocks live at once. A
// freed handle is given out again (last freed, first reused).
//
// An entry names its storage by the block store's 32-bit reference rather
// than by address, and keeps the size asked for in 16 bits unless the
// storage is a big piece, which records its own. Eight bytes a block is what
// a document of short lines can afford besides its text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "win/types.h"

namespace win {

struct HandleEntry {
    uint32_t ref;   // the storage (BlockStore's reference); while free, the next free handle
    uint16_t size;  // bytes asked for, unless the storage is a big piece (it records them)
    uint8_t locks;  // lock count
    uint8_t flags;  // kLive | kMoveable | the storage's kind (Storage::kind, six bits)

    static constexpr uint8_t kLive = 0x80;      // the handle names a block
    static constexpr uint8_t kMoveable = 0x40;  // allocated with GMEM_MOVEABLE
    static constexpr uint8_t kKindMask = 0x3F;
};
static_assert(sizeof(HandleEntry) == 8);

class HandleTable {
public:
    static constexpr uint32_t kMaxHandles = 65535;

    // A fresh handle whose entry the caller fills (*entry; live is set); 0
    // when all handles are in use or the table cannot grow. Entry addresses
    // may change when a handle is acquired.
    HANDLE Acquire(HandleEntry **entry) noexcept {
        HANDLE handle = TakeQuickly(entry);
        return handle != 0 ? handle : AcquireNew(entry);
    }
    // A freed or never used handle, if the table has one without growing
    // (else 0), found without calling anything: GlobalAlloc's quick path.
    HANDLE TakeQuickly(HandleEntry **entry) noexcept {
        uint32_t handle = freeHead_;
        if (handle != 0)
            freeHead_ = entries_[handle].ref;
        else if (used_ < entries_.size())
            handle = used_++;
        else
            return 0;
        *entry = &entries_[handle];
        **entry = HandleEntry{0, 0, 0, HandleEntry::kLive};
        ++liveCount_;
        return static_cast<HANDLE>(handle);
    }
    // Returns a live handle to the free list.
    void Release(HANDLE handle) noexcept {
        entries_[handle] = HandleEntry{freeHead_, 0, 0, 0};
        freeHead_ = handle;
        --liveCount_;
    }

    // The entry of a live handle, or null for 0, a handle never given out
    // or one already released.
    HandleEntry *Find(HANDLE handle) noexcept {
        if (handle >= entries_.size()) return nullptr;
        HandleEntry *entry = &entries_[handle];
        return (entry->flags & HandleEntry::kLive) ? entry : nullptr;
    }

    uint32_t LiveCount() const noexcept { return liveCount_; }
    uint32_t FreeCount() const noexcept { return kMaxHandles - liveCount_; }
    size_t FootprintBytes() const noexcept { return entries_.capacity() * sizeof(HandleEntry); }
    // Forgets every handle; the next one given out is 1 again.
    void Clear() noexcept;

private:
    HANDLE AcquireNew(HandleEntry **entry) noexcept;

    // entries_[0] is a dead placeholder so that handle 0 finds nothing.
    // Entries from used_ on were never given out (all zero, not live); the
    // table grows by doubling when they run out.
    std::vector<HandleEntry> entries_;
    uint32_t used_ = 0;
    uint32_t freeHead_ = 0;  // 0: no free entry
    uint32_t liveCount_ = 0;
};

}  // namespace win
