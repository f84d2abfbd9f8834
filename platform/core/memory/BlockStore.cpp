#include "core/memory/BlockStore.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace win {

// The header before an individually malloc'ed piece: its capacity and the
// links of the list of all such pieces. 32 bytes keep the data 16-aligned.
struct alignas(16) BlockStore::Header {
    size_t capacity;
    Header *prev;
    Header *next;
};

BlockStore::Header *BlockStore::HeaderOf(void *data) noexcept {
    return reinterpret_cast<Header *>(static_cast<char *>(data) - sizeof(Header));
}

Storage BlockStore::AllocateSlowly(size_t bytes) noexcept {
    if (bytes <= kMaxSmallBlock) {
        uint8_t sizeClass = SizeClassOf(bytes);
        if (kBlocksMallocedEach)
            return AllocateIndividual(kClassSizes[sizeClass], Storage::kIndividual | sizeClass);
        return AllocateSlot(sizeClass);
    }
    return AllocateIndividual(bytes, Storage::kBig);
}

Storage BlockStore::AllocateSlot(uint8_t sizeClass) noexcept {
    Pool &pool = pools_[sizeClass];
    if (pool.freeList) {
        void *slot = pool.freeList;
        std::memcpy(&pool.freeList, slot, sizeof(void *));
        return {slot, sizeClass};
    }
    if (pool.next == pool.end && !AddSlab(sizeClass)) return {};
    void *slot = pool.next;
    pool.next += kClassSizes[sizeClass];
    return {slot, sizeClass};
}

bool BlockStore::AddSlab(uint8_t sizeClass) noexcept {
    try {
        slabs_.reserve(slabs_.size() + 1);
    } catch (const std::bad_alloc &) {
        return false;
    }
    char *slab = static_cast<char *>(std::malloc(kSlabBytes));
    if (!slab) return false;
    slabs_.push_back(slab);
    size_t slotBytes = kClassSizes[sizeClass];
    pools_[sizeClass].next = slab;
    pools_[sizeClass].end = slab + (kSlabBytes / slotBytes) * slotBytes;
    return true;
}

Storage BlockStore::AllocateIndividual(size_t capacity, uint8_t kind) noexcept {
    if (capacity > SIZE_MAX - sizeof(Header)) return {};
    auto *header = static_cast<Header *>(std::malloc(sizeof(Header) + capacity));
    if (!header) return {};
    header->capacity = capacity;
    header->prev = nullptr;
    header->next = individuals_;
    if (individuals_) individuals_->prev = header;
    individuals_ = header;
    individualBytes_ += sizeof(Header) + capacity;
    return {header + 1, kind};
}

void BlockStore::ReleaseIndividual(Storage storage) noexcept {
    Header *header = HeaderOf(storage.data);
    if (header->prev)
        header->prev->next = header->next;
    else
        individuals_ = header->next;
    if (header->next) header->next->prev = header->prev;
    individualBytes_ -= sizeof(Header) + header->capacity;
    std::free(header);
}

bool BlockStore::ResizeBig(Storage &storage, size_t bytes) noexcept {
    if (bytes > SIZE_MAX - sizeof(Header)) return false;
    Header *old = HeaderOf(storage.data);
    size_t oldCapacity = old->capacity;
    auto *header = static_cast<Header *>(std::realloc(old, sizeof(Header) + bytes));
    if (!header) return false;
    // The neighbours still point at the old address: relink.
    if (header->prev)
        header->prev->next = header;
    else
        individuals_ = header;
    if (header->next) header->next->prev = header;
    header->capacity = bytes;
    individualBytes_ = individualBytes_ - oldCapacity + bytes;
    storage.data = header + 1;
    return true;
}

size_t BlockStore::Capacity(Storage storage) noexcept {
    if (storage.slab()) return kClassSizes[storage.kind];
    return HeaderOf(storage.data)->capacity;
}

bool BlockStore::Oversized(Storage storage, size_t bytes) noexcept {
    if (storage.kind == Storage::kBig) return bytes < Capacity(storage) / 2;
    return bytes <= kMaxSmallBlock && SizeClassOf(bytes) != (storage.kind & ~Storage::kIndividual);
}

size_t BlockStore::FootprintBytes() const noexcept {
    return slabs_.size() * kSlabBytes + individualBytes_;
}

void BlockStore::ReleaseAll() noexcept {
    for (void *slab : slabs_) std::free(slab);
    slabs_.clear();
    slabs_.shrink_to_fit();
    for (Pool &pool : pools_) pool = Pool{};
    while (individuals_) {
        Header *next = individuals_->next;
        std::free(individuals_);
        individuals_ = next;
    }
    individualBytes_ = 0;
}

}  // namespace win
