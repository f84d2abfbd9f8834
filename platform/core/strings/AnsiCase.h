// SPDX-License-Identifier: MIT
// Upper and lower case of the ANSI character set (Windows-1252): the ASCII
// letters, the accented letters à..þ and À..Þ (not ÷ and ×), and the pairs
// š/Š, œ/Œ, ž/Ž and ÿ/Ÿ. ß and the other characters have no other case and
// map to themselves.
#pragma once
#include <array>
#include <cstdint>

namespace win {

class AnsiCase {
public:
    static uint8_t Upper(uint8_t c) { return Tables().upper[c]; }
    static uint8_t Lower(uint8_t c) { return Tables().lower[c]; }

private:
    struct Maps {
        std::array<uint8_t, 256> upper, lower;
    };
    // Built once from the character set's Unicode table.
    static const Maps &Tables();
};

}  // namespace win
