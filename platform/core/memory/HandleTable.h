// The table of global-memory handles: a flat array of 16-byte entries
// indexed by the handle, with a free list threaded through the free ones.
// Handle 0 is never given out, so at most 65,535 blocks live at once. A
// freed handle is given out again (last freed, first reused).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "win/types.h"

namespace win {

struct HandleEntry {
    void *data;        // the block's bytes; null while the entry is free
    uint32_t size;     // bytes asked for; while free, the next free handle
    uint8_t locks;     // lock count
    uint8_t kind;      // Storage::kind of data
    uint8_t moveable;  // allocated with GMEM_MOVEABLE
    uint8_t live;      // 1 while the handle names a block
};
static_assert(sizeof(HandleEntry) == 16);

class HandleTable {
public:
    static constexpr uint32_t kMaxHandles = 65535;

    // A fresh handle whose entry the caller fills (live is set); 0 when all
    // handles are in use or the table cannot grow. Entry addresses may
    // change when a handle is acquired.
    HANDLE Acquire() noexcept {
        uint32_t handle = freeHead_;
        if (handle == 0) return AcquireNew();
        freeHead_ = entries_[handle].size;
        entries_[handle] = HandleEntry{nullptr, 0, 0, 0, 0, 1};
        ++liveCount_;
        return static_cast<HANDLE>(handle);
    }
    // Returns a live handle to the free list.
    void Release(HANDLE handle) noexcept {
        entries_[handle] = HandleEntry{nullptr, freeHead_, 0, 0, 0, 0};
        freeHead_ = handle;
        --liveCount_;
    }

    // The entry of a live handle, or null for 0, a handle never given out
    // or one already released.
    HandleEntry *Find(HANDLE handle) noexcept {
        if (handle >= entries_.size()) return nullptr;
        HandleEntry *entry = &entries_[handle];
        return entry->live ? entry : nullptr;
    }

    uint32_t LiveCount() const noexcept { return liveCount_; }
    size_t FootprintBytes() const noexcept { return entries_.capacity() * sizeof(HandleEntry); }
    // Visits every live entry (for releasing their storage).
    template <typename F>
    void ForEachLive(F &&visit) {
        for (HandleEntry &entry : entries_)
            if (entry.live) visit(entry);
    }
    // Forgets every handle; the next one given out is 1 again.
    void Clear() noexcept;

private:
    HANDLE AcquireNew() noexcept;

    // entries_[0] is a dead placeholder so that handle 0 finds nothing.
    std::vector<HandleEntry> entries_;
    uint32_t freeHead_ = 0;  // 0: no free entry
    uint32_t liveCount_ = 0;
};

}  // namespace win
