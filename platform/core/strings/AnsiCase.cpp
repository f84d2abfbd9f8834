// SPDX-License-Identifier: MIT
#include "core/strings/AnsiCase.h"

#include "core/text/Windows1252.h"

namespace win {
namespace {

// The upper case of the code points that Windows-1252 holds; others map to
// themselves.
uint32_t UpperCodePoint(uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 0x20;
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;  // à..þ, not ÷
    switch (cp) {
        case 0xFF:
            return 0x178;  // ÿ Ÿ
        case 0x161:
            return 0x160;  // š Š
        case 0x153:
            return 0x152;  // œ Œ
        case 0x17E:
            return 0x17D;  // ž Ž
        default:
            return cp;
    }
}

}  // namespace

const AnsiCase::Maps &AnsiCase::Tables() {
    static const Maps maps = [] {
        Maps m;
        for (int c = 0; c < 256; ++c) m.upper[c] = m.lower[c] = static_cast<uint8_t>(c);
        for (int c = 0; c < 256; ++c) {
            int upper = UnicodeToAnsi(UpperCodePoint(AnsiToUnicode(static_cast<uint8_t>(c))));
            if (upper < 0 || upper == c) continue;
            m.upper[c] = static_cast<uint8_t>(upper);
            m.lower[upper] = static_cast<uint8_t>(c);
        }
        return m;
    }();
    return maps;
}

}  // namespace win
