// SPDX-License-Identifier: MIT
// The size classes of small global-memory blocks: a block of up to
// kMaxSmallBlock bytes lives in a slot of the smallest class that holds it.
//
// Up to kMaxFineBlock bytes the classes step by two bytes: class c holds
// the blocks of 2c - 1 and 2c bytes (class 0 the zero-byte ones), so a
// line's text costs at most one byte more than asked and the handle-table
// entry tells the two sizes apart with one bit. Their slots are 2c bytes
// (at least 4: a free slot holds a link), so a block whose size is a
// multiple of 2, 4, 8 or 16 is aligned to as much.
//
// Above that the steps widen to a quarter of the size, and each slot opens
// with an 8-byte header holding the size asked for; the block's bytes
// follow it, 8-aligned.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace win {

inline constexpr size_t kMaxFineBlock = 256;
inline constexpr size_t kMaxSmallBlock = 1024;
inline constexpr size_t kFineClassCount = kMaxFineBlock / 2 + 1;
inline constexpr size_t kSlotHeaderBytes = 8;
// The slots of the classes with a header, header included.
inline constexpr std::array<uint16_t, 8> kHeadedSlotBytes = {320, 384, 448, 512,
                                                             640, 768, 896, 1032};
inline constexpr size_t kClassCount = kFineClassCount + kHeadedSlotBytes.size();

namespace detail {
constexpr std::array<uint16_t, kClassCount> MakeSlotBytes() {
    std::array<uint16_t, kClassCount> slots{};
    for (size_t c = 0; c < kFineClassCount; ++c) slots[c] = static_cast<uint16_t>(c < 2 ? 4 : 2 * c);
    for (size_t i = 0; i < kHeadedSlotBytes.size(); ++i) slots[kFineClassCount + i] = kHeadedSlotBytes[i];
    return slots;
}
// The headed class of each size above kMaxFineBlock rounded up to a
// multiple of 8, indexed by (size + 7) / 8 - kFirstHeadedEighth.
inline constexpr size_t kFirstHeadedEighth = kMaxFineBlock / 8 + 1;
constexpr std::array<uint8_t, kMaxSmallBlock / 8 + 1 - kFirstHeadedEighth> MakeHeadedClasses() {
    std::array<uint8_t, kMaxSmallBlock / 8 + 1 - kFirstHeadedEighth> table{};
    size_t i = 0;
    for (size_t n = 0; n < table.size(); ++n) {
        while (kHeadedSlotBytes[i] - kSlotHeaderBytes < (n + kFirstHeadedEighth) * 8) ++i;
        table[n] = static_cast<uint8_t>(kFineClassCount + i);
    }
    return table;
}
inline constexpr auto kHeadedClassOfEighths = MakeHeadedClasses();
}  // namespace detail

// Bytes of each class's slot.
inline constexpr auto kSlotBytes = detail::MakeSlotBytes();

constexpr bool IsHeadedClass(size_t sizeClass) {
    return sizeClass >= kFineClassCount;
}

// The class of a block of `bytes` (0..kMaxSmallBlock).
constexpr uint8_t SizeClassOf(size_t bytes) {
    if (bytes <= kMaxFineBlock) return static_cast<uint8_t>((bytes + 1) >> 1);
    return detail::kHeadedClassOfEighths[((bytes + 7) >> 3) - detail::kFirstHeadedEighth];
}

// The most bytes a block in a slot of the class may hold.
constexpr size_t ClassCapacity(size_t sizeClass) {
    return IsHeadedClass(sizeClass) ? kSlotBytes[sizeClass] - kSlotHeaderBytes : kSlotBytes[sizeClass];
}

static_assert(kClassCount <= 255);
static_assert(SizeClassOf(0) == 0 && SizeClassOf(1) == 1 && SizeClassOf(2) == 1 &&
              SizeClassOf(61) == 31 && SizeClassOf(256) == 128);
static_assert(kSlotBytes[SizeClassOf(16)] == 16 && kSlotBytes[SizeClassOf(61)] == 62);
static_assert(ClassCapacity(SizeClassOf(257)) == 312 && ClassCapacity(SizeClassOf(312)) == 312 &&
              ClassCapacity(SizeClassOf(313)) == 376 && ClassCapacity(SizeClassOf(1024)) == 1024);

}  // namespace win
