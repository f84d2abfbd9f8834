// SPDX-License-Identifier: MIT
#include "core/gdi/PixelStorage.h"

#include <sys/mman.h>

#include <algorithm>
#include <vector>

namespace win {

namespace {

struct MappedBlock {
    void *address;
    size_t bytes;
};

// Never destroyed: framebuffers of static objects are freed after every
// static of this file would be.
std::vector<MappedBlock> &MappedBlocks() {
    static std::vector<MappedBlock> *blocks = new std::vector<MappedBlock>;
    return *blocks;
}

}  // namespace

void *MapPixels(size_t bytes) {
    std::vector<MappedBlock> &blocks = MappedBlocks();
    blocks.reserve(blocks.size() + 1);  // a failure throws before anything is mapped
    void *block =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    blocks.push_back({block, bytes});
    return block;
}

void UnmapPixels(void *block, size_t bytes) {
    std::vector<MappedBlock> &blocks = MappedBlocks();
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(),
                                [block](const MappedBlock &b) { return b.address == block; }),
                 blocks.end());
    ::munmap(block, bytes);
}

void KeepPixelsFromChildren(bool apart) {
    // Only a saving: a block the advice fails on is copied like any page.
    for (const MappedBlock &b : MappedBlocks())
        ::madvise(b.address, b.bytes, apart ? MADV_DONTFORK : MADV_DOFORK);
}

}  // namespace win
