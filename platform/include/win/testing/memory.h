// SPDX-License-Identifier: MIT
// Test hooks of the global-memory heap (GlobalAlloc and its siblings).
// They exist in every build; nothing in the program proper calls them.
//
// Failure injection counts every GlobalAlloc and every GlobalReAlloc that
// resizes (not GMEM_MODIFY). A refused call returns 0 and leaves any
// existing block as it was.
#pragma once
#include <cstddef>
#include <cstdint>

// The Nth allocation from now (1 = the next) fails; the others succeed.
// 0 cancels.
void MemoryTestFailAllocation(unsigned n);
// The next N allocations succeed and every one after them fails.
// A negative N cancels.
void MemoryTestFailAllocationsAfter(long n);
// Allocations that would bring the bytes of all live blocks (as asked for)
// over `bytes` fail. MEMORY_TEST_NO_CAP removes the cap.
inline constexpr size_t MEMORY_TEST_NO_CAP = SIZE_MAX;
void MemoryTestCapBytes(size_t bytes);
// Checking mode: new unzeroed bytes read 0xCD; freed storage and the
// storage a block moved from read 0xDD (MEMORY_TEST_FREED_BYTE) and are
// kept from reuse for a while; an unlocked moveable block moves on every
// GlobalReAlloc. Off by default.
inline constexpr unsigned char MEMORY_TEST_FREED_BYTE = 0xDD;
inline constexpr unsigned char MEMORY_TEST_UNWRITTEN_BYTE = 0xCD;
void MemoryTestSetChecking(bool on);
// Frees every block, forgets every handle (the next is 1 again) and clears
// every setting and count above. Addresses and handles from before are void.
void MemoryTestReset();

// Number of live blocks and the sum of their sizes as asked for.
size_t MemoryTestLiveBlocks();
size_t MemoryTestLiveBytes();
// Bytes the heap holds from the system: storage with its rounding and
// headers, and the handle table.
size_t MemoryTestFootprintBytes();
// Calls given a nonzero handle that names no block (never allocated or
// already freed) since the last reset. Handle 0 is "none" and not counted.
size_t MemoryTestInvalidHandleUses();
