// SPDX-License-Identifier: MIT
// Global memory: sizes and contents, lock nesting, where blocks live across
// GlobalReAlloc (checking mode moves them, locks pin them), failure
// injection, the byte cap, the handle limit, invalid handles and the cost
// per block; a long random run against a model closes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "win/testing/memory.h"
#include "win/win.h"

namespace {

class GlobalMemoryTest : public testing::Test {
protected:
    void SetUp() override { MemoryTestReset(); }
    void TearDown() override { MemoryTestReset(); }

    // A block of `bytes` filled with 0, 1, 2, ...
    static HGLOBAL PatternBlock(DWORD bytes, WORD flags = GMEM_MOVEABLE) {
        HGLOBAL block = GlobalAlloc(flags, bytes);
        if (!block) return 0;
        auto *p = static_cast<unsigned char *>(GlobalLock(block));
        for (DWORD i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(i);
        GlobalUnlock(block);
        return block;
    }
    // Whether the first `bytes` bytes still hold that pattern.
    static bool HoldsPattern(HGLOBAL block, DWORD bytes) {
        auto *p = static_cast<unsigned char *>(GlobalLock(block));
        bool same = p != nullptr;
        for (DWORD i = 0; same && i < bytes; ++i) same = p[i] == static_cast<unsigned char>(i);
        GlobalUnlock(block);
        return same;
    }
    static bool AllBytes(const void *data, size_t from, size_t to, unsigned char value) {
        auto *p = static_cast<const unsigned char *>(data);
        for (size_t i = from; i < to; ++i)
            if (p[i] != value) return false;
        return true;
    }
};

// Each size twice: the first block is filled before it is freed, so the
// storage a freed block leaves, made again at once, must be zeroed too.
TEST_F(GlobalMemoryTest, ZeroInitAndSizeAsAskedIncludingZeroBytes) {
    for (DWORD bytes : {0u, 1u, 16u, 17u, 256u, 1025u, 4096u, 70000u}) {
        for (int round = 0; round < 2; round++) {
            SCOPED_TRACE(testing::Message() << bytes << " bytes, round " << round);
            HGLOBAL block = GlobalAlloc(GHND, bytes);
            ASSERT_NE(block, 0);
            EXPECT_EQ(GlobalSize(block), bytes);
            EXPECT_EQ(GlobalFlags(block), 0);
            void *p = GlobalLock(block);
            ASSERT_NE(p, nullptr);  // zero-byte blocks have an address too
            EXPECT_TRUE(AllBytes(p, 0, bytes, 0));
            std::memset(p, 0xFF, bytes);
            GlobalUnlock(block);
            EXPECT_EQ(GlobalFree(block), 0);
        }
    }
    EXPECT_EQ(MemoryTestLiveBlocks(), 0u);
}

TEST_F(GlobalMemoryTest, LocksNestAndUnlockTellsWhetherStillLocked) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    void *first = GlobalLock(block);
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_EQ(GlobalFlags(block) & 0xFF, 3);
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));  // not locked: nothing to give back
    EXPECT_EQ(GlobalFlags(block), 0);
    // A locked block can still be freed (an expanded line's text is).
    GlobalLock(block);
    EXPECT_EQ(GlobalFree(block), 0);
}

TEST_F(GlobalMemoryTest, ReAllocKeepsContentAndZeroesWhatItGrows) {
    // Within a size class, across classes, small to big, big to big, back.
    const DWORD steps[] = {10, 12, 200, 3000, 90000, 40, 1};
    DWORD size = 5;
    HGLOBAL block = PatternBlock(size);
    for (DWORD next : steps) {
        SCOPED_TRACE(next);
        ASSERT_EQ(GlobalReAlloc(block, next, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
        EXPECT_EQ(GlobalSize(block), next);
        EXPECT_TRUE(HoldsPattern(block, std::min(size, next)));
        auto *p = static_cast<unsigned char *>(GlobalLock(block));
        EXPECT_TRUE(AllBytes(p, size, next, 0));
        for (DWORD i = size; i < next; ++i) p[i] = static_cast<unsigned char>(i);
        GlobalUnlock(block);
        size = next;
    }
    // Shrunk in place and grown again: the bytes given up come back zeroed.
    HGLOBAL pinned = PatternBlock(40);
    auto *p = static_cast<unsigned char *>(GlobalLock(pinned));
    ASSERT_EQ(GlobalReAlloc(pinned, 20, GMEM_MOVEABLE), pinned);
    ASSERT_EQ(GlobalReAlloc(pinned, 40, GMEM_MOVEABLE | GMEM_ZEROINIT), pinned);
    EXPECT_EQ(GlobalLock(pinned), p);
    EXPECT_TRUE(AllBytes(p, 20, 40, 0));
}

// The clipboard text grows line by line: a big block that grows keeps room
// ahead, so it moves a few times in all, and the room shows as growth in
// place even while the block is locked; its size stays what was asked for.
TEST_F(GlobalMemoryTest, GrowingBigBlockKeepsRoomAheadButReportsTheSizeAsked) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    int moves = 0;
    void *where = nullptr;
    DWORD size = 0;
    for (int line = 0; line < 20000; ++line) {
        size += 62;
        ASSERT_EQ(GlobalReAlloc(block, size, GMEM_MOVEABLE), block);
        void *now = GlobalLock(block);
        GlobalUnlock(block);
        if (now != where) ++moves, where = now;
    }
    EXPECT_LE(moves, 60);
    EXPECT_EQ(GlobalSize(block), size);
    EXPECT_EQ(MemoryTestLiveBytes(), size);
    GlobalLock(block);
    EXPECT_EQ(GlobalReAlloc(block, size + 62, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalLock(block), where);
    EXPECT_EQ(GlobalSize(block), size + 62);
}

TEST_F(GlobalMemoryTest, CheckingModeMovesUnlockedBlocksAndPoisonsWhatTheyLeft) {
    MemoryTestSetChecking(true);
    HGLOBAL block = PatternBlock(30);
    for (DWORD next : {30u, 20u, 256u, 5000u}) {  // even the same size moves
        SCOPED_TRACE(next);
        DWORD before = GlobalSize(block);
        auto *old = static_cast<unsigned char *>(GlobalLock(block));
        GlobalUnlock(block);
        ASSERT_EQ(GlobalReAlloc(block, next, GMEM_MOVEABLE), block);
        auto *now = static_cast<unsigned char *>(GlobalLock(block));
        EXPECT_NE(now, old);
        EXPECT_TRUE(AllBytes(old, 0, before, MEMORY_TEST_FREED_BYTE));
        EXPECT_TRUE(AllBytes(now, std::min(before, next), next, MEMORY_TEST_UNWRITTEN_BYTE));
        for (DWORD i = 0; i < next; ++i) now[i] = static_cast<unsigned char>(i);
        GlobalUnlock(block);
    }
    EXPECT_TRUE(HoldsPattern(block, 5000));
    // Freed storage shows the poison too, and is not handed out at once.
    auto *stale = static_cast<unsigned char *>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalFree(block);
    EXPECT_TRUE(AllBytes(stale, 0, 5000, MEMORY_TEST_FREED_BYTE));
    HGLOBAL other = GlobalAlloc(GMEM_MOVEABLE, 5000);
    EXPECT_NE(GlobalLock(other), stale);
}

TEST_F(GlobalMemoryTest, LockedAndFixedBlocksKeepTheirAddress) {
    MemoryTestSetChecking(true);
    HGLOBAL locked = PatternBlock(19);
    void *address = GlobalLock(locked);
    // Fits its storage: resized where it is, even in checking mode.
    EXPECT_EQ(GlobalReAlloc(locked, 20, GMEM_MOVEABLE), locked);
    EXPECT_EQ(GlobalReAlloc(locked, 3, GMEM_MOVEABLE), locked);
    EXPECT_EQ(GlobalLock(locked), address);
    GlobalUnlock(locked);
    EXPECT_TRUE(HoldsPattern(locked, 3));
    // Does not fit: refused, the block untouched.
    EXPECT_EQ(GlobalReAlloc(locked, 4000, GMEM_MOVEABLE), 0);
    EXPECT_EQ(GlobalSize(locked), 3u);
    EXPECT_EQ(GlobalLock(locked), address);
    GlobalUnlock(locked);
    EXPECT_TRUE(HoldsPattern(locked, 3));

    // A fixed block stays put unless the call allows a move.
    HGLOBAL fixed = PatternBlock(21, GMEM_FIXED);
    void *fixedAddress = GlobalLock(fixed);
    GlobalUnlock(fixed);
    EXPECT_EQ(GlobalReAlloc(fixed, 22, 0), fixed);
    EXPECT_EQ(GlobalReAlloc(fixed, 500, 0), 0);
    EXPECT_EQ(GlobalLock(fixed), fixedAddress);
    GlobalUnlock(fixed);
    EXPECT_EQ(GlobalReAlloc(fixed, 500, GMEM_MOVEABLE), fixed);
    EXPECT_TRUE(HoldsPattern(fixed, 20));
    // GMEM_MODIFY turns it moveable without resizing it.
    EXPECT_EQ(GlobalReAlloc(fixed, 0, GMEM_MODIFY | GMEM_MOVEABLE), fixed);
    EXPECT_EQ(GlobalSize(fixed), 500u);
}

TEST_F(GlobalMemoryTest, InjectedFailuresRefuseOnlyTheChosenAllocations) {
    MemoryTestFailAllocation(3);
    HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 8);
    HGLOBAL b = PatternBlock(8);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), 0);
    EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 8), 0);

    // A refused GlobalReAlloc leaves the block as it was, where it was.
    void *address = GlobalLock(b);
    GlobalUnlock(b);
    MemoryTestFailAllocation(1);
    EXPECT_EQ(GlobalReAlloc(b, 300, GMEM_MOVEABLE | GMEM_ZEROINIT), 0);
    EXPECT_EQ(GlobalSize(b), 8u);
    EXPECT_EQ(GlobalLock(b), address);
    GlobalUnlock(b);
    EXPECT_TRUE(HoldsPattern(b, 8));

    MemoryTestFailAllocationsAfter(2);
    EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 8), 0);
    EXPECT_EQ(GlobalReAlloc(b, 16, GMEM_MOVEABLE), b);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), 0);
    EXPECT_EQ(GlobalReAlloc(b, 4, GMEM_MOVEABLE), 0);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), 0);
    MemoryTestFailAllocationsAfter(-1);
    EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 8), 0);
}

TEST_F(GlobalMemoryTest, CapBoundsTheLiveBytes) {
    MemoryTestCapBytes(100);
    HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 60);
    ASSERT_NE(a, 0);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 41), 0);
    HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 40);
    ASSERT_NE(b, 0);
    EXPECT_EQ(GlobalReAlloc(b, 41, GMEM_MOVEABLE), 0);
    EXPECT_EQ(GlobalReAlloc(a, 10, GMEM_MOVEABLE), a);  // shrinking frees room
    EXPECT_EQ(GlobalReAlloc(b, 90, GMEM_MOVEABLE), b);
    EXPECT_EQ(MemoryTestLiveBytes(), 100u);
    EXPECT_EQ(GlobalBytesFree(), 0u);
    GlobalFree(b);
    EXPECT_EQ(GlobalBytesFree(), 90u);
    EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 90), 0);
    MemoryTestCapBytes(MEMORY_TEST_NO_CAP);
    EXPECT_EQ(GlobalBytesFree(), 0xFFFFFFFFu);
    EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 100000), 0);
}

TEST_F(GlobalMemoryTest, CountsLiveBlocksAndBytesAndResetFreesThem) {
    HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 16);
    HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 100);
    GlobalReAlloc(b, 2000, GMEM_MOVEABLE);
    EXPECT_EQ(MemoryTestLiveBlocks(), 2u);
    EXPECT_EQ(MemoryTestLiveBytes(), 2016u);
    GlobalFree(a);
    EXPECT_EQ(MemoryTestLiveBlocks(), 1u);
    EXPECT_EQ(MemoryTestLiveBytes(), 2000u);
    MemoryTestReset();
    EXPECT_EQ(MemoryTestLiveBlocks(), 0u);
    EXPECT_EQ(GlobalSize(b), 0u);  // gone with the reset
}

TEST_F(GlobalMemoryTest, AtMost65535BlocksLiveAtOnce) {
    std::vector<HGLOBAL> blocks;
    std::vector<bool> seen(65536, false);
    for (int i = 0; i < 65535; ++i) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, i % 3 == 0 ? 0 : 16);
        ASSERT_NE(block, 0) << "allocation " << i;
        ASSERT_FALSE(seen[block]);
        seen[block] = true;
        blocks.push_back(block);
        if (i == 99) {
            EXPECT_EQ(GlobalHandlesFree(), 65435u);
        }
    }
    EXPECT_EQ(GlobalHandlesFree(), 0u);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 16), 0);
    // With every handle in use, each still names its own storage and size.
    std::set<void *> addresses;
    for (int i = 0; i < 65535; ++i) {
        ASSERT_EQ(GlobalSize(blocks[i]), i % 3 == 0 ? 0u : 16u) << "block " << i;
        addresses.insert(GlobalLock(blocks[i]));
        GlobalUnlock(blocks[i]);
    }
    EXPECT_EQ(addresses.size(), 65535u);
    EXPECT_EQ(GlobalFree(blocks[1000]), 0);
    EXPECT_EQ(GlobalHandlesFree(), 1u);
    HGLOBAL again = GlobalAlloc(GMEM_MOVEABLE, 16);
    EXPECT_NE(again, 0);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 16), 0);
}

TEST_F(GlobalMemoryTest, InvalidHandlesGetTheFailureValue) {
    HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 16);
    GlobalLock(freed);
    GlobalFree(freed);
    for (HGLOBAL bad : {HGLOBAL(0), HGLOBAL(40000), HGLOBAL(0xFFFF), freed}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalReAlloc(bad, 32, GMEM_MOVEABLE), 0);
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalFlags(bad), 0);
        EXPECT_EQ(GlobalFree(bad), bad);
    }
    EXPECT_EQ(MemoryTestInvalidHandleUses(), 3u * 6u);  // handle 0 is "none", not counted
}

// Each line of a document costs a 16-byte node and a text block of its
// length + 1 bytes; what the heap adds per block must stay small.
TEST_F(GlobalMemoryTest, ShortLinesCostLittleBeyondTheirBytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitizer builds give every block its own malloc";
#endif
    for (int i = 0; i < 30000; ++i) {
        ASSERT_NE(GlobalAlloc(GMEM_MOVEABLE, 16), 0);
        ASSERT_NE(GlobalAlloc(GMEM_MOVEABLE, 1 + i % 40), 0);
    }
    double overheadPerBlock =
        double(MemoryTestFootprintBytes() - MemoryTestLiveBytes()) / double(MemoryTestLiveBlocks());
    // A 4-byte handle-table entry, a byte of rounding at most, and the
    // unused ends of the slabs of the 21 sizes.
    EXPECT_LE(overheadPerBlock, 6.0);
}

// One block walked a byte at a time through every small size and past
// them, and back: each fine class holds two sizes, each headed class a
// range, and each step keeps the bytes and reports the size asked for.
TEST_F(GlobalMemoryTest, ResizingByOneByteAcrossEveryClassKeepsSizeAndBytes) {
    for (bool checking : {false, true}) {
        SCOPED_TRACE(checking);
        MemoryTestReset();
        MemoryTestSetChecking(checking);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
        HGLOBAL neighbour = PatternBlock(61);  // a slot beside it must not be touched
        std::vector<DWORD> sizes;
        for (DWORD n = 1; n <= 1100; ++n) sizes.push_back(n);
        for (DWORD n = 1099; n + 1 > 0; --n) sizes.push_back(n);
        DWORD size = 0;
        for (DWORD next : sizes) {
            ASSERT_EQ(GlobalReAlloc(block, next, GMEM_MOVEABLE), block) << next;
            ASSERT_EQ(GlobalSize(block), next);
            auto *p = static_cast<unsigned char *>(GlobalLock(block));
            for (DWORD i = 0; i < std::min(size, next); ++i)
                ASSERT_EQ(p[i], static_cast<unsigned char>(i * 7)) << size << " -> " << next;
            for (DWORD i = size; i < next; ++i) p[i] = static_cast<unsigned char>(i * 7);
            GlobalUnlock(block);
            size = next;
        }
        EXPECT_EQ(MemoryTestLiveBytes(), 61u);
        EXPECT_TRUE(HoldsPattern(neighbour, 61));
    }
}

// A locked block resized where it is to a size its slot's class does not
// hold keeps its address, its lock count and the size asked for; once
// unlocked it moves to the class of its size with its bytes, and its
// handle, given out again, carries nothing of it.
TEST_F(GlobalMemoryTest, PinnedBlockResizedOutOfItsClassKeepsSizeLocksAndBytes) {
    HGLOBAL block = PatternBlock(40);
    void *address = GlobalLock(block);
    GlobalLock(block);
    GlobalLock(block);
    for (DWORD next : {5u, 39u, 12u, 33u}) {
        SCOPED_TRACE(next);
        ASSERT_EQ(GlobalReAlloc(block, next, GMEM_MOVEABLE), block);
        EXPECT_EQ(GlobalSize(block), next);
        EXPECT_EQ(GlobalFlags(block), 3);
        EXPECT_EQ(MemoryTestLiveBytes(), next);
    }
    EXPECT_EQ(GlobalReAlloc(block, 41, GMEM_MOVEABLE), 0);  // beyond the slot
    EXPECT_EQ(GlobalSize(block), 33u);
    EXPECT_EQ(GlobalLock(block), address);
    for (int unlocks = 0; unlocks < 4; ++unlocks) GlobalUnlock(block);
    EXPECT_EQ(GlobalFlags(block), 0);
    EXPECT_TRUE(HoldsPattern(block, 33));

    ASSERT_EQ(GlobalReAlloc(block, 33, GMEM_MOVEABLE), block);
    EXPECT_NE(GlobalLock(block), address);  // now in a slot of its own size
    GlobalUnlock(block);
    EXPECT_EQ(GlobalSize(block), 33u);
    EXPECT_TRUE(HoldsPattern(block, 33));
    GlobalLock(block);
    GlobalLock(block);
    GlobalLock(block);
    GlobalReAlloc(block, 7, GMEM_MOVEABLE);  // a size and a lock count noted aside
    GlobalFree(block);
    HGLOBAL again = GlobalAlloc(GMEM_MOVEABLE, 9);
    ASSERT_EQ(again, block);  // the handle just freed
    EXPECT_EQ(GlobalSize(again), 9u);
    EXPECT_EQ(GlobalFlags(again), 0);
    EXPECT_EQ(MemoryTestLiveBytes(), 9u);
}

// A line node (16 bytes) and any block whose size is a multiple of 2, 4, 8
// or 16 sit at an address aligned to as much; blocks with a header or
// malloc'ed on their own are 8- or 16-aligned.
TEST_F(GlobalMemoryTest, BlocksAreAlignedAsTheirSizeAllows) {
    struct Case {
        DWORD bytes;
        uintptr_t alignment;
    };
    for (Case c : {Case{16, 16}, Case{48, 16}, Case{24, 8}, Case{60, 4}, Case{62, 2},
                   Case{300, 8}, Case{1024, 8}, Case{5000, 16}}) {
        SCOPED_TRACE(c.bytes);
        for (int i = 0; i < 40; ++i) {  // slots at many places in their slab
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, c.bytes);
            ASSERT_EQ(reinterpret_cast<uintptr_t>(GlobalLock(block)) % c.alignment, 0u);
            GlobalUnlock(block);
        }
    }
}

// GlobalFlags tells the lock count in a byte: 255 locks nest, the next is
// refused, and each unlock gives one back.
TEST_F(GlobalMemoryTest, LocksNestTo255) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 100);
    void *address = GlobalLock(block);
    for (int locks = 2; locks <= 255; ++locks) ASSERT_EQ(GlobalLock(block), address) << locks;
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFlags(block), 255);
    for (int locks = 254; locks >= 1; --locks) {
        ASSERT_TRUE(GlobalUnlock(block));
        ASSERT_EQ(GlobalFlags(block), locks);
    }
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFlags(block), 0);
}

// When the address space kept for slots is used up (every block of a size
// freed before blocks of the next size take theirs), blocks are still
// given, on their own, and behave as any other.
TEST_F(GlobalMemoryTest, BlocksAreStillGivenWhenTheSlotsSpaceIsUsedUp) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitizer builds give every block its own malloc";
#endif
    std::vector<HGLOBAL> blocks(65000);
    for (DWORD bytes : {1024u, 880u, 760u}) {
        for (HGLOBAL &block : blocks) {
            block = GlobalAlloc(GMEM_MOVEABLE, bytes);
            ASSERT_NE(block, 0) << bytes;
        }
        EXPECT_EQ(GlobalSize(blocks.back()), bytes);
        for (HGLOBAL block : blocks) GlobalFree(block);
    }
    HGLOBAL block = PatternBlock(300);  // a class that has no slab yet
    ASSERT_NE(block, 0);
    ASSERT_EQ(GlobalReAlloc(block, 301, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalSize(block), 301u);
    EXPECT_TRUE(HoldsPattern(block, 300));
    ASSERT_EQ(GlobalReAlloc(block, 20, GMEM_MOVEABLE), block);
    EXPECT_TRUE(HoldsPattern(block, 20));
    EXPECT_EQ(MemoryTestLiveBytes(), 20u);
}

// Random allocations, resizes, locks and frees, each block's bytes checked
// against a copy: catches storage handed out twice or lost across moves.
TEST_F(GlobalMemoryTest, RandomRunKeepsEveryBlocksBytes) {
    for (bool checking : {false, true}) {
        SCOPED_TRACE(checking);
        MemoryTestReset();
        MemoryTestSetChecking(checking);
        struct Model {
            HGLOBAL handle;
            std::vector<unsigned char> bytes;
            int locks;
        };
        std::vector<Model> live;
        std::mt19937 random(12345);
        // A few big blocks of one size, so that one freed is made again.
        auto sizeOf = [&] {
            unsigned r = random() % 100;
            return DWORD(r < 70   ? random() % 64
                         : r < 95 ? random() % 1200
                         : r < 98 ? random() % 20000
                                  : 3000);
        };
        auto fill = [&](Model &m, DWORD from) {
            auto *p = static_cast<unsigned char *>(GlobalLock(m.handle));
            for (DWORD i = from; i < m.bytes.size(); ++i) p[i] = m.bytes[i] = random() & 0xFF;
            GlobalUnlock(m.handle);
        };
        for (int step = 0; step < 20000; ++step) {
            unsigned op = random() % 10;
            if (op < 4 || live.empty()) {
                // Made at its size, or empty and then grown to it.
                DWORD size = sizeOf();
                bool direct = random() % 2;
                Model m{GlobalAlloc(GMEM_MOVEABLE, direct ? size : 0), {}, 0};
                ASSERT_NE(m.handle, 0);
                m.bytes.resize(size);
                if (!direct) {
                    ASSERT_EQ(GlobalReAlloc(m.handle, size, GMEM_MOVEABLE), m.handle);
                }
                ASSERT_EQ(GlobalSize(m.handle), size);
                fill(m, 0);
                live.push_back(std::move(m));
                continue;
            }
            Model &m = live[random() % live.size()];
            if (op < 7) {
                DWORD old = DWORD(m.bytes.size()), next = sizeOf();
                HGLOBAL r = GlobalReAlloc(m.handle, next, GMEM_MOVEABLE);
                if (m.locks == 0) {
                    ASSERT_EQ(r, m.handle);
                }
                if (r) {
                    m.bytes.resize(next);
                    fill(m, old);
                }
            } else if (op < 8) {
                if (m.locks < 3)
                    ++m.locks, GlobalLock(m.handle);
                else
                    --m.locks, GlobalUnlock(m.handle);
            } else {
                auto *p = static_cast<unsigned char *>(GlobalLock(m.handle));
                ASSERT_EQ(GlobalSize(m.handle), m.bytes.size());
                ASSERT_TRUE(m.bytes.empty() || std::memcmp(p, m.bytes.data(), m.bytes.size()) == 0);
                GlobalUnlock(m.handle);
                ASSERT_EQ(GlobalFree(m.handle), 0);
                m = std::move(live.back());
                live.pop_back();
            }
        }
        for (Model &m : live) {
            auto *p = static_cast<unsigned char *>(GlobalLock(m.handle));
            ASSERT_TRUE(m.bytes.empty() || std::memcmp(p, m.bytes.data(), m.bytes.size()) == 0);
        }
        EXPECT_EQ(MemoryTestLiveBlocks(), live.size());
        EXPECT_EQ(MemoryTestInvalidHandleUses(), 0u);
    }
}

}  // namespace
