// The size classes of small global-memory blocks: a block of up to
// kMaxSmallBlock bytes lives in a slot of the smallest class that holds it.
// Steps of 8 bytes up to 128 keep the rounding of short lines small (a line
// node is exactly 16 bytes, a short line's text a few dozen); beyond that
// the steps widen to a quarter of the size.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace win {

inline constexpr std::array<uint16_t, 28> kClassSizes = {
    8,   16,  24,  32,  40,  48,  56,  64,  72,  80,  88,  96,  104, 112,
    120, 128, 160, 192, 224, 256, 320, 384, 448, 512, 640, 768, 896, 1024,
};
inline constexpr size_t kClassCount = kClassSizes.size();
inline constexpr size_t kMaxSmallBlock = 1024;

namespace detail {
// The class of each size rounded up to a multiple of 8, indexed by size / 8.
constexpr std::array<uint8_t, kMaxSmallBlock / 8 + 1> MakeClassTable() {
    std::array<uint8_t, kMaxSmallBlock / 8 + 1> table{};
    size_t sizeClass = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        while (kClassSizes[sizeClass] < i * 8) ++sizeClass;
        table[i] = static_cast<uint8_t>(sizeClass);
    }
    return table;
}
inline constexpr auto kClassOfEighths = MakeClassTable();
}  // namespace detail

// The class of a block of `bytes` (0..kMaxSmallBlock); a zero-byte block
// takes the smallest class so that it still has an address.
constexpr uint8_t SizeClassOf(size_t bytes) {
    return detail::kClassOfEighths[(bytes + 7) >> 3];
}

static_assert(SizeClassOf(0) == 0 && SizeClassOf(8) == 0 && SizeClassOf(9) == 1);
static_assert(kClassSizes[SizeClassOf(129)] == 160 && kClassSizes[SizeClassOf(1024)] == 1024);

}  // namespace win
