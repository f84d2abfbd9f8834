// SPDX-License-Identifier: MIT
// The global-memory calls and their test hooks, over the one GlobalHeap.
#include "core/memory/GlobalHeap.h"
#include "win/kernel.h"
#include "win/testing/memory.h"

using win::GlobalHeap;

// Passes the global-memory calls and the test hooks on to the single GlobalHeap instance and hands
// back its answers, keeping no state here. The hooks reach the same instance as the program's own
// calls, so a limit, a checking mode or a reset set by a test is shared by every caller in the
// process. The two free-space queries narrow the heap's counts to a DWORD.
HGLOBAL GlobalAlloc(WORD flags, DWORD bytes) {
    return GlobalHeap::Instance().Allocate(flags, bytes);
}

HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, WORD flags) {
    return GlobalHeap::Instance().Reallocate(block, bytes, flags);
}

void *GlobalLock(HGLOBAL block) {
    return GlobalHeap::Instance().Lock(block);
}
BOOL GlobalUnlock(HGLOBAL block) {
    return GlobalHeap::Instance().Unlock(block);
}
HGLOBAL GlobalFree(HGLOBAL block) {
    return GlobalHeap::Instance().Free(block);
}
DWORD GlobalSize(HGLOBAL block) {
    return GlobalHeap::Instance().Size(block);
}
WORD GlobalFlags(HGLOBAL block) {
    return GlobalHeap::Instance().Flags(block);
}
DWORD GlobalHandlesFree() {
    return static_cast<DWORD>(GlobalHeap::Instance().FreeHandles());
}
DWORD GlobalBytesFree() {
    size_t bytes = GlobalHeap::Instance().FreeBytes();
    // Clamped because a plain cast would wrap: with 5 GiB free it would report 1 GiB, where this
    // reports 0xFFFFFFFF.
    return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(bytes);
}

// The test header spells out its own copies of these values, so a change on one side alone stops
// the build.
static_assert(MEMORY_TEST_NO_CAP == GlobalHeap::kNoCap);
static_assert(MEMORY_TEST_FREED_BYTE == win::kFreedPoison);
static_assert(MEMORY_TEST_UNWRITTEN_BYTE == win::kUnwrittenFill);

void MemoryTestFailAllocation(unsigned n) {
    GlobalHeap::Instance().FailAllocation(n);
}
void MemoryTestFailAllocationsAfter(long n) {
    GlobalHeap::Instance().FailAllocationsAfter(n);
}
void MemoryTestCapBytes(size_t bytes) {
    GlobalHeap::Instance().CapBytes(bytes);
}
void MemoryTestSetChecking(bool on) {
    GlobalHeap::Instance().SetChecking(on);
}
void MemoryTestReset() {
    GlobalHeap::Instance().Reset();
}
size_t MemoryTestLiveBlocks() {
    return GlobalHeap::Instance().LiveBlocks();
}
size_t MemoryTestLiveBytes() {
    return GlobalHeap::Instance().LiveBytes();
}
size_t MemoryTestFootprintBytes() {
    return GlobalHeap::Instance().FootprintBytes();
}
size_t MemoryTestInvalidHandleUses() {
    return GlobalHeap::Instance().InvalidHandleUses();
}
