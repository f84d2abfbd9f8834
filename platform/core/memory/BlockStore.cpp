// SPDX-License-Identifier: MIT
// Sections: slots; pieces; sizes; the whole store.
#include "core/memory/BlockStore.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace win {
namespace {

#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;  // the kernel's value, for older headers
#endif

}  // namespace

// Holds, for each arena page, the size class of the slab it belongs to, as AddSlab writes it.
// constinit guarantees there is no run-time initialization, so it can be used before any
// constructor has run.
constinit uint8_t BlockStore::pageClass_[kArenaPages] = {};

// --- slots ---------------------------------------------------------------

Storage BlockStore::AllocateSlowly(size_t bytes) noexcept {
    if (bytes > kMaxSmallBlock) return AllocatePiece(bytes, Storage::kBigClass);
    uint8_t sizeClass = SizeClassOf(bytes);
    // A new slab refills the pool of this class, and the slot is then taken from it.
    if (!kBlocksMallocedEach && AddSlab(sizeClass)) {
        Storage slot;
        if (TakeSlot(bytes, &slot)) return slot;
    }
    // With no slab to be had, the block is malloced at the full capacity of its class, so it has
    // as much room as a slot would.
    return AllocatePiece(ClassCapacity(sizeClass), sizeClass);
}

// Address space only: nothing is usable (or counted against the system's
// commit limit) until AddSlab commits it.
bool BlockStore::ReserveArena() noexcept {
    // Sizes are tried in the order listed until one is granted. If none is, arena_ stays null and
    // the next AddSlab tries again.
    for (size_t bytes : kArenaBytes) {
        void *start =
            ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (start != MAP_FAILED) {
            arena_ = static_cast<char *>(start);
            arenaBytes_ = bytes;
            return true;
        }
    }
    return false;
}

bool BlockStore::AddSlab(uint8_t sizeClass) noexcept {
    if (!arena_ && !ReserveArena()) return false;
    size_t slabBytes = IsHeadedClass(sizeClass) ? kHeadedSlabBytes : kFineSlabBytes;
    if (carved_ + slabBytes > arenaBytes_) return false;
    if (carved_ + slabBytes > committed_) {
        size_t step = std::min(kCommitBytes, arenaBytes_ - committed_);
        if (::mprotect(arena_ + committed_, step, PROT_READ | PROT_WRITE) != 0) return false;
        // From the second step on (a large document is coming in), the
        // step's pages are made present at once, in one call, rather than
        // one fault at every page the blocks first write; the first is
        // left to fill page by page, so that a program holding little
        // keeps little. A kernel that cannot do it (before 5.14, or short
        // of memory now) gives the pages one by one as before.
        if (committed_ > 0) (void)::madvise(arena_ + committed_, step, kPopulateWrite);
        committed_ += step;
    }
    uint32_t first = static_cast<uint32_t>(carved_);
    std::fill_n(pageClass_ + carved_ / kPageBytes, slabBytes / kPageBytes, sizeClass);
    carved_ += slabBytes;
    size_t slotBytes = kSlotBytes[sizeClass];
    pools_[sizeClass].next = first;
    pools_[sizeClass].end = first + static_cast<uint32_t>((slabBytes / slotBytes) * slotBytes);
    return true;
}

// --- pieces ----------------------------------------------------------------

Storage BlockStore::AllocatePiece(size_t capacity, uint8_t sizeClass) noexcept {
    // Keeps the sum passed to malloc from wrapping round to a small size.
    if (capacity > SIZE_MAX - sizeof(Header)) return {};
    uint32_t ref;
    try {
        if (freePieces_.empty()) {
            if (pieces_.size() > kMaxRef) return {};
            pieces_.push_back(nullptr);
            freePieces_.reserve(pieces_.capacity());  // so that releasing never allocates
            ref = static_cast<uint32_t>(pieces_.size() - 1);
        } else {
            ref = freePieces_.back();
            freePieces_.pop_back();
        }
    } catch (const std::bad_alloc &) {
        // The free list was empty, so every older entry is in use and not null. A null at the back
        // is therefore the one just added, which must go or its number would be lost.
        if (!pieces_.empty() && pieces_.back() == nullptr) pieces_.pop_back();
        return {};
    }
    // The spare is reused only at exactly the same capacity.
    Header *header = spare_ && spare_->capacity == capacity ? spare_ : nullptr;
    if (header)
        spare_ = nullptr;
    else
        header = static_cast<Header *>(std::malloc(sizeof(Header) + capacity));
    if (!header) {
        freePieces_.push_back(ref);  // within the room reserved
        return {};
    }
    header->capacity = capacity;
    header->size = 0;
    header->sizeClass = sizeClass;
    pieces_[ref] = header;
    pieceBytes_ += sizeof(Header) + capacity;
    // The data starts right behind the header; Capacity relies on this when it steps back from
    // data.
    return {header + 1, ref, sizeClass, true};
}

void BlockStore::ReleasePiece(Storage storage) noexcept {
    Header *header = pieces_[storage.ref];
    pieceBytes_ -= sizeof(Header) + header->capacity;
    // One released block is kept for the next request of its size, displacing the previous spare.
    // It no longer counts in pieceBytes_, so FootprintBytes adds it separately.
    if (!kBlocksMallocedEach && header->capacity <= kMostSpareBytes) {
        std::free(spare_);
        spare_ = header;
    } else {
        std::free(header);
    }
    pieces_[storage.ref] = nullptr;
    freePieces_.push_back(storage.ref);  // within the room reserved
}

bool BlockStore::ResizeBig(Storage &storage, size_t bytes) noexcept {
    if (bytes > SIZE_MAX - sizeof(Header)) return false;
    Header *old = pieces_[storage.ref];
    size_t oldCapacity = old->capacity;
    auto *header = static_cast<Header *>(std::realloc(old, sizeof(Header) + bytes));
    // A failed realloc leaves the old block intact, so storage is still valid.
    if (!header) return false;
    header->capacity = bytes;
    // The block may have moved: the table and storage.data must both follow, while the ref stays
    // the same. Other copies of the Storage keep the old address.
    pieces_[storage.ref] = header;
    pieceBytes_ = pieceBytes_ - oldCapacity + bytes;
    storage.data = header + 1;
    return true;
}

// --- sizes -----------------------------------------------------------------

size_t BlockStore::Capacity(Storage storage) noexcept {
    if (!storage.piece) return ClassCapacity(storage.sizeClass);
    return (static_cast<Header *>(storage.data) - 1)->capacity;
}

bool BlockStore::Oversized(Storage storage, size_t bytes) noexcept {
    // A big block must be less than half used: at a capacity of 1000, 499 bytes is oversized and
    // 500 is not. A small one only needs to belong to another class; a larger class also answers
    // true, so the result means oversized only if bytes fits.
    if (storage.big()) return bytes < Capacity(storage) / 2;
    return bytes <= kMaxSmallBlock && SizeClassOf(bytes) != storage.sizeClass;
}

// --- the whole store -------------------------------------------------------

BlockStore::~BlockStore() {
    ReleaseAll();
    // ReleaseAll leaves the arena mapped, so it is unmapped here.
    if (arena_) ::munmap(arena_, arenaBytes_);
}

size_t BlockStore::FootprintBytes() const noexcept {
    size_t spareBytes = spare_ ? sizeof(Header) + spare_->capacity : 0;
    // Counts the pages carved into slabs, not all those committed, plus their one byte each in
    // pageClass_.
    return carved_ + carved_ / kPageBytes + pieceBytes_ + spareBytes +
           pieces_.capacity() * sizeof(Header *) + freePieces_.capacity() * sizeof(uint32_t);
}

// The arena stays mapped, as malloc keeps what is freed: carving starts
// again from its start over pages already committed.
void BlockStore::ReleaseAll() noexcept {
    carved_ = 0;
    // Pools must be reset together with carved_, or they would go on handing out slots in pages
    // that are about to be carved again. Every Storage given out before is invalid from here on.
    for (Pool &pool : pools_) pool = Pool{};
    // Entries of released pieces are null, which free ignores.
    for (Header *header : pieces_) std::free(header);
    std::free(spare_);
    spare_ = nullptr;
    pieces_.clear();
    pieces_.shrink_to_fit();
    freePieces_.clear();
    freePieces_.shrink_to_fit();
    pieceBytes_ = 0;
}

}  // namespace win
