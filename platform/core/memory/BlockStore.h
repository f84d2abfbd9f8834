// The storage behind global-memory blocks: slabs carved into slots of the
// size classes for small blocks, and one malloc'ed piece (behind a 32-byte
// header that records its capacity, kind and the size asked for) for each
// big block.
//
// Every piece of storage has a 32-bit reference as well as an address, so
// that a handle-table entry can name it in four bytes. The slabs are carved
// from one arena of address space reserved at the first small block (and
// committed a megabyte at a time), so a slot's reference is its offset in
// the arena and its address is one addition away. A piece's reference is
// its index in the table of pieces.
//
// In AddressSanitizer builds every small block is malloc'ed on its own too
// (with the capacity of its class, so behaviour is the same), so that the
// sanitizer sees each block's bounds and its release.
//
// Not thread-safe: the window system runs on one thread.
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

// Where a block's bytes are. `kind` is the slot's size class (< kClassCount),
// or kIndividual | class for a small block malloc'ed on its own, or kBig:
// six bits, which a handle-table entry keeps as they are.
struct Storage {
    void *data = nullptr;
    uint32_t ref = 0;  // the slot or the piece, as BlockStore names it
    uint8_t kind = 0;

    static constexpr uint8_t kIndividual = 0x20;
    static constexpr uint8_t kBig = 0x3F;
    bool slab() const { return kind < kIndividual; }
};
static_assert(kClassCount < Storage::kIndividual &&
              (Storage::kIndividual | (kClassCount - 1)) < Storage::kBig);

class BlockStore {
public:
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
    // A small block's slot from its class's free list or newest slab;
    // false when the class needs a new slab (or every block is malloc'ed).
    bool TakeSlot(size_t bytes, Storage *storage) noexcept {
        if (kBlocksMallocedEach) return false;
        uint8_t sizeClass = SizeClassOf(bytes);
        Pool &pool = pools_[sizeClass];
        uint32_t ref = pool.freeList;
        if (ref != kNoSlot) {
            std::memcpy(&pool.freeList, arena_ + ref, sizeof pool.freeList);
            if (pool.freeList != kNoSlot) __builtin_prefetch(arena_ + pool.freeList, 1);
        } else if (pool.next != pool.end) {
            ref = pool.next;
            pool.next += kClassSizes[sizeClass];
        } else {
            return false;
        }
        *storage = {arena_ + ref, ref, sizeClass};
        return true;
    }
    void Release(Storage storage) noexcept {
        if (storage.slab()) {
            Pool &pool = pools_[storage.kind];
            std::memcpy(storage.data, &pool.freeList, sizeof pool.freeList);
            pool.freeList = storage.ref;
            return;
        }
        ReleaseIndividual(storage);
    }
    // Resizes a big block with realloc (it may move; its ref stays); false,
    // the block unchanged, when memory is short.
    bool ResizeBig(Storage &storage, size_t bytes) noexcept;

    // The address of the storage named by ref (piece: a malloc'ed piece's).
    void *Address(uint32_t ref, bool piece) const noexcept {
        return piece ? static_cast<void *>(pieces_[ref] + 1) : arena_ + ref;
    }
    // The size asked for that a piece records (for big blocks, whose size
    // does not fit a handle-table entry).
    size_t PieceSize(uint32_t ref) const noexcept { return pieces_[ref]->size; }
    void SetPieceSize(uint32_t ref, size_t bytes) noexcept { pieces_[ref]->size = bytes; }

    // How many bytes the storage holds (at least what was asked for).
    static size_t Capacity(Storage storage) noexcept;
    // Whether storage of kind `kind` for `bytes` would waste so much that a
    // block of `bytes` is better moved to fresh storage.
    static bool Oversized(Storage storage, size_t bytes) noexcept;

    // Bytes taken from the system: the slabs carved, pieces with their
    // headers, and the table of pieces.
    size_t FootprintBytes() const noexcept;
    // Gives every slab and piece back (the arena's address space stays
    // reserved); all storage handed out is void.
    void ReleaseAll() noexcept;

private:
    static constexpr size_t kSlabBytes = 32768;
    static constexpr size_t kCommitBytes = 1 << 20;  // the arena is made usable in these steps
    // Address space for slabs. 65,535 blocks of at most 1 KB live at once
    // need 64 MB; every class peaking at that in turn would need about
    // 650 MB, and slabs are kept until ReleaseAll. Offsets stay below 2 GB.
    static constexpr size_t kArenaBytes[] = {size_t(1) << 30, size_t(256) << 20, size_t(64) << 20};
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    // A pool's slots are offsets in the arena: next and end run over the
    // newest slab (equal when it is used up); released slots are linked
    // through their first four bytes.
    struct Pool {
        uint32_t freeList = kNoSlot;
        uint32_t next = 0;
        uint32_t end = 0;
    };
    // Before each malloc'ed piece; 32 bytes keep the data 16-aligned.
    struct alignas(16) Header {
        size_t capacity;
        size_t size;  // asked for
        uint8_t kind;
    };

    Storage AllocateSlowly(size_t bytes) noexcept;
    Storage AllocateSlot(uint8_t sizeClass) noexcept;
    void ReleaseIndividual(Storage storage) noexcept;
    bool AddSlab(uint8_t sizeClass) noexcept;
    bool ReserveArena() noexcept;
    Storage AllocateIndividual(size_t capacity, uint8_t kind) noexcept;

    Pool pools_[kClassCount];
    char *arena_ = nullptr;
    size_t arenaBytes_ = 0;  // reserved
    size_t committed_ = 0;   // usable from its start
    size_t carved_ = 0;      // given to slabs from its start
    // Every malloc'ed piece by its ref (null when free), and the free refs.
    std::vector<Header *> pieces_;
    std::vector<uint32_t> freePieces_;
    size_t individualBytes_ = 0;  // malloc'ed pieces with their headers
};

}  // namespace win
