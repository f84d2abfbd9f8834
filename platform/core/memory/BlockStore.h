// The storage behind global-memory blocks: slabs carved into slots of the
// size classes for small blocks, and one malloc'ed piece (behind a 16-byte
// header that records its capacity) for each big block.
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
// or kIndividual | class for a small block malloc'ed on its own, or kBig.
struct Storage {
    void *data = nullptr;
    uint8_t kind = 0;

    static constexpr uint8_t kIndividual = 0x80;
    static constexpr uint8_t kBig = 0xFF;
    bool slab() const { return kind < kIndividual; }
};

class BlockStore {
public:
    BlockStore() = default;
    BlockStore(const BlockStore &) = delete;
    BlockStore &operator=(const BlockStore &) = delete;
    ~BlockStore() { ReleaseAll(); }

    // Storage for `bytes`; data is null when memory is short. Never throws.
    Storage Allocate(size_t bytes) noexcept {
        if (bytes <= kMaxSmallBlock && !kBlocksMallocedEach) {
            uint8_t sizeClass = SizeClassOf(bytes);
            Pool &pool = pools_[sizeClass];
            if (pool.freeList) {
                void *slot = pool.freeList;
                std::memcpy(&pool.freeList, slot, sizeof(void *));
                return {slot, sizeClass};
            }
            if (pool.next != pool.end) {
                void *slot = pool.next;
                pool.next += kClassSizes[sizeClass];
                return {slot, sizeClass};
            }
        }
        return AllocateSlowly(bytes);
    }
    void Release(Storage storage) noexcept {
        if (storage.slab()) {
            Pool &pool = pools_[storage.kind];
            std::memcpy(storage.data, &pool.freeList, sizeof(void *));
            pool.freeList = storage.data;
            return;
        }
        ReleaseIndividual(storage);
    }
    // Resizes a big block with realloc (it may move); false, the block
    // unchanged, when memory is short.
    bool ResizeBig(Storage &storage, size_t bytes) noexcept;

    // How many bytes the storage holds (at least what was asked for).
    static size_t Capacity(Storage storage) noexcept;
    // Whether storage of kind `kind` for `bytes` would waste so much that a
    // block of `bytes` is better moved to fresh storage.
    static bool Oversized(Storage storage, size_t bytes) noexcept;

    // Bytes taken from the system: whole slabs, big blocks with headers.
    size_t FootprintBytes() const noexcept;
    // Gives every slab and big block back; all storage handed out is void.
    void ReleaseAll() noexcept;

private:
    struct Pool {
        void *freeList = nullptr;  // released slots, linked through their first word
        char *next = nullptr;      // untouched slots of the newest slab
        char *end = nullptr;
    };
    static constexpr size_t kSlabBytes = 32768;

    Storage AllocateSlowly(size_t bytes) noexcept;
    Storage AllocateSlot(uint8_t sizeClass) noexcept;
    void ReleaseIndividual(Storage storage) noexcept;
    bool AddSlab(uint8_t sizeClass) noexcept;
    Storage AllocateIndividual(size_t capacity, uint8_t kind) noexcept;

    Pool pools_[kClassCount];
    std::vector<void *> slabs_;
    size_t individualBytes_ = 0;  // malloc'ed pieces with their headers
    // Every individually malloc'ed piece, so that ReleaseAll can free them:
    // the previous and next piece are kept in its header.
    struct Header;
    static Header *HeaderOf(void *data) noexcept;
    Header *individuals_ = nullptr;
};

}  // namespace win
