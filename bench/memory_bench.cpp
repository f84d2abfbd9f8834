// SPDX-License-Identifier: MIT
// Global memory against the C library: an allocate+free pair, a lock+unlock
// pair, a resize 1 -> 256 -> 1 bytes, and 65,534 small blocks allocated then
// freed, each beside the malloc/free/realloc figure for the same sizes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "win/testing/memory.h"
#include "win/win.h"

namespace {

// Both many-block cases take their vector size and item count from this, so changing it keeps the
// two comparable.
constexpr int kManyBlocks = 65534;

// The reset runs before the loop, so its cost is not timed. Each pass frees its block before the
// next allocates, so the loop holds at most one at a time.
void BM_GlobalAllocFree(benchmark::State &state) {
    MemoryTestReset();
    DWORD bytes = static_cast<DWORD>(state.range(0));
    for (auto _ : state) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        benchmark::DoNotOptimize(block);
        GlobalFree(block);
    }
}
BENCHMARK(BM_GlobalAllocFree)->Arg(16)->Arg(40)->Arg(256)->Arg(4096);

void BM_MallocFree(benchmark::State &state) {
    size_t bytes = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void *p = std::malloc(bytes);
        // Makes the pointer count as used; without it the compiler may drop the whole malloc/free
        // pair and time an empty loop.
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(BM_MallocFree)->Arg(16)->Arg(40)->Arg(256)->Arg(4096);

// One block serves the whole run, so allocation stays outside the timing, and each lock is undone
// before the next.
void BM_GlobalLockUnlock(benchmark::State &state) {
    MemoryTestReset();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    for (auto _ : state) {
        void *p = GlobalLock(block);
        benchmark::DoNotOptimize(p);
        GlobalUnlock(block);
    }
    GlobalFree(block);
}
BENCHMARK(BM_GlobalLockUnlock);

// Every pass starts and ends at 1 byte, so all passes time the same grow and shrink.
void BM_GlobalReAlloc_1_256_1(benchmark::State &state) {
    MemoryTestReset();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GlobalReAlloc(block, 256, GMEM_MOVEABLE));
        benchmark::DoNotOptimize(GlobalReAlloc(block, 1, GMEM_MOVEABLE));
    }
    GlobalFree(block);
}
BENCHMARK(BM_GlobalReAlloc_1_256_1);

void BM_Realloc_1_256_1(benchmark::State &state) {
    void *p = std::malloc(1);
    for (auto _ : state) {
        // realloc may move the block, so the next call and the final free must use the pointer it
        // returns.
        p = std::realloc(p, 256);
        benchmark::DoNotOptimize(p);
        p = std::realloc(p, 1);
        benchmark::DoNotOptimize(p);
    }
    std::free(p);
}
BENCHMARK(BM_Realloc_1_256_1);

void BM_GlobalManySmall(benchmark::State &state) {
    MemoryTestReset();
    DWORD bytes = static_cast<DWORD>(state.range(0));
    std::vector<HGLOBAL> blocks(kManyBlocks);
    for (auto _ : state) {
        // By reference, so the handles land in the vector for the second loop, which frees them in
        // allocation order once all are allocated.
        for (HGLOBAL &block : blocks) block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        benchmark::DoNotOptimize(blocks.data());
        for (HGLOBAL block : blocks) GlobalFree(block);
    }
    state.SetItemsProcessed(state.iterations() * kManyBlocks);
}
BENCHMARK(BM_GlobalManySmall)->Arg(16)->Arg(40);

void BM_MallocManySmall(benchmark::State &state) {
    size_t bytes = static_cast<size_t>(state.range(0));
    std::vector<void *> blocks(kManyBlocks);
    for (auto _ : state) {
        for (void *&p : blocks) p = std::malloc(bytes);
        benchmark::DoNotOptimize(blocks.data());
        for (void *p : blocks) std::free(p);
    }
    // One item is a block allocated and freed: 10 iterations report 655,340 items.
    state.SetItemsProcessed(state.iterations() * kManyBlocks);
}
BENCHMARK(BM_MallocManySmall)->Arg(16)->Arg(40);

}  // namespace

BENCHMARK_MAIN();
