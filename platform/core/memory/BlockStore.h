// SPDX-License-Identifier: MIT
// The storage behind global-memory blocks: slabs carved into slots of the
// size classes for small blocks, and one malloc'ed piece (behind a 32-byte
// header that records its capacity, class and the size asked for) for each
// big block.
//
// Every piece of storage has a 26-bit reference as well as an address, so
// that a handle-table entry can name it in a few bits. The slabs are carved
// from one arena of address space reserved at the first small block (and
// committed a megabyte at a time): a slot's reference is the offset of its
// bytes in the arena in 2-byte units, its address one shift and addition
// away, and a table of the arena's pages gives the class of the slab a
// slot is in. A piece's reference is its index in the table of pieces.
// When the arena is used up, small blocks are malloc'ed on their own.
//
// In AddressSanitizer builds every small block is malloc'ed on its own too
// (with the capacity of its class, so behaviour is the same), so that the
// sanitizer sees each block's bounds and its release.
//
// Not thread-safe: the window system runs on one thread.
//
// Sections: Storage; the store's frequent operations, inline; its layout.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/memory/SizeClasses.h"

namespace win {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kBlocksMallocedEach = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kBlocksMallocedEach = true;
#else
inline constexpr bool kBlocksMallocedEach = false;
#endif
#else
inline constexpr bool kBlocksMallocedEach = false;
#endif

// Where a block's bytes are: a slot of a class, or a piece (a small block's
// class malloc'ed on its own, or kBigClass).
struct Storage {
    void *data = nullptr;
    uint32_t ref = 0;  // the slot or the piece, as BlockStore names it
    uint8_t sizeClass = 0;
    bool piece = false;

    static constexpr uint8_t kBigClass = 0xFF;
    bool big() const { return sizeClass == kBigClass; }
};
static_assert(kClassCount < Storage::kBigClass);

class BlockStore {
public:
    static constexpr uint32_t kMaxRef = (1u << 26) - 1;

    BlockStore() = default;
    BlockStore(const BlockStore &) = delete;
    BlockStore &operator=(const BlockStore &) = delete;
    ~BlockStore();

    // Storage for `bytes`; data is null when memory is short. Never throws.
    Storage Allocate(size_t bytes) noexcept {
        Storage storage;
        if (bytes <= kMaxSmallBlock && TakeSlot(bytes, &storage)) return storage;
        return AllocateSlowly(bytes);
    }
    // A small block's slot from its class's free list or newest slab; false
    // when the class needs a new slab (or every block is malloc'ed). A
    // headed slot's record of the size is the caller's to write.
    bool TakeSlot(size_t bytes, Storage *storage) noexcept {
        if (kBlocksMallocedEach) return false;
        uint8_t sizeClass = SizeClassOf(bytes);
        Pool &pool = pools_[sizeClass];
        uint32_t slot = pool.freeList;
        if (slot != kNoSlot) {
            std::memcpy(&pool.freeList, arena_ + slot, sizeof pool.freeList);
            // The next slot's line, for the next block of the class (a
            // prefetch of kNoSlot past the arena does no harm).
            __builtin_prefetch(arena_ + pool.freeList, 1);
        } else if (pool.next != pool.end) {
            slot = pool.next;
            pool.next += kSlotBytes[sizeClass];
        } else {
            return false;
        }
        uint32_t data = slot + (IsHeadedClass(sizeClass) ? kSlotHeaderBytes : 0);
        *storage = {arena_ + data, data >> 1, sizeClass, false};
        return true;
    }
    void Release(Storage storage) noexcept {
        if (storage.piece) return ReleasePiece(storage);
        ReleaseSlot(storage.ref, storage.sizeClass);
    }
    // Release of a slot named by its ref.
    void ReleaseSlot(uint32_t ref, uint8_t sizeClass) noexcept {
        if (IsHeadedClass(sizeClass))
            LinkFreeSlot((ref << 1) - kSlotHeaderBytes, sizeClass);
        else
            ReleaseFineSlot(ref, sizeClass);
    }
    void ReleaseFineSlot(uint32_t ref, uint8_t sizeClass) noexcept {
        LinkFreeSlot(ref << 1, sizeClass);
    }
    // The class of the slab a slot is in.
    uint8_t SlotClass(uint32_t ref) const noexcept { return pageClass_[ref >> kPageShiftInRefs]; }
    // Resizes a big block with realloc (it may move; its ref stays); false,
    // the block unchanged, when memory is short.
    bool ResizeBig(Storage &storage, size_t bytes) noexcept;

    // The address of the storage named by ref.
    void *Address(uint32_t ref, bool piece) const noexcept {
        return piece ? static_cast<void *>(pieces_[ref] + 1) : arena_ + (size_t(ref) << 1);
    }
    // The whole storage named by ref.
    Storage At(uint32_t ref, bool piece) const noexcept {
        if (piece) return {pieces_[ref] + 1, ref, pieces_[ref]->sizeClass, true};
        return {arena_ + (size_t(ref) << 1), ref, SlotClass(ref), false};
    }
    // The size asked for, as a piece or a headed slot records it.
    size_t PieceSize(uint32_t ref) const noexcept { return pieces_[ref]->size; }
    void SetPieceSize(uint32_t ref, size_t bytes) noexcept { pieces_[ref]->size = bytes; }
    size_t HeadedSize(uint32_t ref) const noexcept {
        uint32_t bytes;
        std::memcpy(&bytes, SlotHeader(ref), sizeof bytes);
        return bytes;
    }
    void SetHeadedSize(uint32_t ref, size_t bytes) noexcept {
        uint32_t record = static_cast<uint32_t>(bytes);  // at most kMaxSmallBlock
        std::memcpy(SlotHeader(ref), &record, sizeof record);
    }

    // How many bytes the storage holds (at least what was asked for).
    static size_t Capacity(Storage storage) noexcept;
    // Whether storage for `bytes` would waste so much that a block of
    // `bytes` is better moved to fresh storage.
    static bool Oversized(Storage storage, size_t bytes) noexcept;

    // Bytes taken from the system: the slabs carved, pieces with their
    // headers, and the tables of pieces and of the arena's pages.
    size_t FootprintBytes() const noexcept;
    // Gives every slab and piece back (the arena's address space stays
    // reserved); all storage handed out is void.
    void ReleaseAll() noexcept;

private:
    static constexpr size_t kPageBytes = 4096;
    static constexpr int kPageShiftInRefs = 11;  // a page is 2,048 refs of 2 bytes
    // Slabs of the fine classes are one page, so that a document of lines
    // of many lengths leaves at most a page unused per length; a headed
    // class's slab holds a few dozen of its big slots.
    static constexpr size_t kFineSlabBytes = kPageBytes;
    static constexpr size_t kHeadedSlabBytes = 8 * kPageBytes;
    static constexpr size_t kCommitBytes = 1 << 20;  // the arena is made usable in these steps
    // Address space for slabs, as much as 26-bit refs of 2 bytes reach:
    // 65,535 blocks of 1 KB live at once twice over. Storage is reused
    // within a class only, so a run that fills the arena class after class
    // goes on with malloc'ed pieces.
    static constexpr size_t kArenaBytes[] = {size_t(kMaxRef + 1) << 1, size_t(32) << 20};
    static constexpr size_t kArenaPages = kArenaBytes[0] / kPageBytes;
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    // A pool's slots are byte offsets in the arena: next and end run over
    // the newest slab (equal when it is used up); released slots are
    // linked through their first four bytes.
    struct Pool {
        uint32_t freeList = kNoSlot;
        uint32_t next = 0;
        uint32_t end = 0;
    };
    // Before each malloc'ed piece; 32 bytes keep the data 16-aligned.
    struct alignas(16) Header {
        size_t capacity;
        size_t size;  // asked for
        uint8_t sizeClass;
    };

    void LinkFreeSlot(uint32_t slot, uint8_t sizeClass) noexcept {
        Pool &pool = pools_[sizeClass];
        std::memcpy(arena_ + slot, &pool.freeList, sizeof pool.freeList);
        pool.freeList = slot;
    }
    void *SlotHeader(uint32_t ref) const noexcept {
        return arena_ + (size_t(ref) << 1) - kSlotHeaderBytes;
    }
    Storage AllocateSlowly(size_t bytes) noexcept;
    void ReleasePiece(Storage storage) noexcept;
    bool AddSlab(uint8_t sizeClass) noexcept;
    bool ReserveArena() noexcept;
    Storage AllocatePiece(size_t capacity, uint8_t sizeClass) noexcept;

    Pool pools_[kClassCount];
    char *arena_ = nullptr;
    size_t arenaBytes_ = 0;  // reserved
    size_t committed_ = 0;   // usable from its start
    size_t carved_ = 0;      // given to slabs from its start
    // The class of each carved page's slab: static, so that it stays zero
    // pages outside the heap object until slabs are carved.
    static uint8_t pageClass_[kArenaPages];
    // Every malloc'ed piece by its ref (null when free), and the free refs.
    std::vector<Header *> pieces_;
    std::vector<uint32_t> freePieces_;
    size_t pieceBytes_ = 0;  // malloc'ed pieces with their headers
    // The piece released last, when it holds at most kMostSpareBytes: the
    // next piece of its capacity takes it instead of a trip through malloc
    // and free, which costs as much as the use of a block that small (a
    // line's text of a few kilobytes freed and made again). Sanitizer
    // builds keep none, so that every release is seen.
    static constexpr size_t kMostSpareBytes = kPageBytes;
    Header *spare_ = nullptr;
};

}  // namespace win
