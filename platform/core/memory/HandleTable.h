// SPDX-License-Identifier: MIT
// The table of global-memory handles: a flat array of 4-byte entries
// indexed by the handle, with a free list threaded through the free ones.
// Handle 0 is never given out, so at most 65,535 blocks live at once. A
// freed handle is given out again (last freed, first reused).
//
// An entry is one 32-bit word: whether the handle is live, whether its
// block is moveable, how its size is known, its lock count up to 2 (3: the
// count is noted aside), and the block store's 26-bit reference to its
// storage. Four bytes a block is what a document of short lines can afford
// besides its text; the size costs no bits of its own because the slot's
// class gives it to within the one bit kept here.
#pragma once
#include <cstddef>
#include <cstdint>

#include "win/types.h"

namespace win {

struct HandleEntry {
    uint32_t bits;

    static constexpr uint32_t kLive = 1u << 0;      // the handle names a block
    static constexpr uint32_t kMoveable = 1u << 1;  // allocated with GMEM_MOVEABLE
    static constexpr int kSizeShift = 2;            // two bits: a SizeCode
    static constexpr int kLockShift = 4;            // two bits: 0..2, or kLocksAside
    static constexpr int kRefShift = 6;             // the rest: the storage's reference
    static constexpr uint32_t kMaxRef = (1u << (32 - kRefShift)) - 1;
    static constexpr uint32_t kLocksAside = 3;
    // Set in every entry with a note aside (and in some others: two locks,
    // a piece), so that one test tells that there is none.
    static constexpr uint32_t kMayBeNoted = (2u << kSizeShift) | (2u << kLockShift);

    // How the block's size is known.
    enum SizeCode : uint32_t {
        kSizeOfClass = 0,      // a slot's class's even size, or its slot header's record
        kSizeOfClassLess1 = 1, // one less than that even size
        kSizeOfPiece = 2,      // a malloc'ed piece, whose header records it
        kSizeAside = 3,        // a slot resized in place out of its class: noted aside
    };

    bool Live() const { return bits & kLive; }
    bool Moveable() const { return bits & kMoveable; }
    SizeCode Size() const { return SizeCode((bits >> kSizeShift) & 3); }
    uint32_t Locks() const { return (bits >> kLockShift) & 3; }
    uint32_t Ref() const { return bits >> kRefShift; }

    void SetMoveable(bool on) { bits = on ? bits | kMoveable : bits & ~kMoveable; }
    void SetSize(SizeCode code) { bits = (bits & ~(3u << kSizeShift)) | (code << kSizeShift); }
    void SetLocks(uint32_t locks) { bits = (bits & ~(3u << kLockShift)) | (locks << kLockShift); }
    void SetStorage(uint32_t ref, SizeCode size) {
        constexpr uint32_t kKept = kLive | kMoveable | (3u << kLockShift);
        bits = (bits & kKept) | (uint32_t(size) << kSizeShift) | (ref << kRefShift);
    }

    // `moveable` is kMoveable or 0 (GMEM_MOVEABLE has the same value).
    static constexpr uint32_t Make(uint32_t ref, SizeCode size, uint32_t moveable) {
        return kLive | moveable | (uint32_t(size) << kSizeShift) | (ref << kRefShift);
    }
};
static_assert(sizeof(HandleEntry) == 4);

// The one table, the one heap's: its entries are a static array, zero until
// written, so that the pages of handles never given out cost nothing, no
// entry ever moves, and a handle (16 bits) needs no bounds check.
class HandleTable {
public:
    static constexpr uint32_t kMaxHandles = 65535;

    // A fresh handle whose entry the caller fills (*entry; live is set); 0
    // when all handles are in use.
    HANDLE Acquire(HandleEntry **entry) noexcept {
        HANDLE handle = TakeQuickly(entry);
        if (handle != 0) (*entry)->bits = HandleEntry::kLive;
        return handle;
    }
    // A freed or never used handle (else 0), found without calling
    // anything: GlobalAlloc's quick path. The caller fills the entry, the
    // live bit included.
    HANDLE TakeQuickly(HandleEntry **entry) noexcept {
        uint32_t handle = freeHead_;
        if (handle != 0)
            freeHead_ = entries_[handle].Ref();
        else if (used_ <= kMaxHandles)
            handle = used_++;
        else
            return 0;
        *entry = &entries_[handle];
        ++liveCount_;
        return static_cast<HANDLE>(handle);
    }
    // Returns a live handle to the free list.
    void Release(HANDLE handle) noexcept {
        entries_[handle].bits = freeHead_ << HandleEntry::kRefShift;
        freeHead_ = handle;
        --liveCount_;
    }

    // The entry of a live handle, or null for 0, a handle never given out
    // or one already released.
    HandleEntry *Find(HANDLE handle) noexcept {
        HandleEntry *entry = &entries_[handle];
        return entry->Live() ? entry : nullptr;
    }

    uint32_t LiveCount() const noexcept { return liveCount_; }
    uint32_t FreeCount() const noexcept { return kMaxHandles - liveCount_; }
    // The pages of entries written so far.
    size_t FootprintBytes() const noexcept {
        constexpr size_t kPage = 4096;
        return (used_ * sizeof(HandleEntry) + kPage - 1) / kPage * kPage;
    }
    // Forgets every handle; the next one given out is 1 again.
    void Clear() noexcept;

private:
    // entries_[0] is a dead placeholder so that handle 0 finds nothing.
    // Entries from used_ on were never given out (all zero, not live).
    static HandleEntry entries_[kMaxHandles + 1];
    uint32_t used_ = 1;
    uint32_t freeHead_ = 0;  // 0: no free entry
    uint32_t liveCount_ = 0;
};

}  // namespace win
