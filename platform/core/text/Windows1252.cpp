// SPDX-License-Identifier: MIT
#include "core/text/Windows1252.h"

namespace win {
namespace {

// 0x80..0x9F; the rest of the set equals Latin-1.
const uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Does no checking of its own: cp must be a valid code point. The callers pass results of
// AnsiToUnicode, which need three bytes at most; 0x20AC, for instance, becomes E2 82 AC.
void AppendUtf8(std::string &out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

uint32_t AnsiToUnicode(uint8_t ansi) {
    if (ansi >= 0x80 && ansi < 0xA0) return kHighControls[ansi - 0x80];
    return ansi;
}

int UnicodeToAnsi(uint32_t cp) {
    // Code points 0x80 to 0x9F must go through the table: U+0081 is found there and keeps its
    // value, but U+0080 gives -1, because byte 0x80 stands for U+20AC. U+2019 is entry 18, so it
    // gives 0x92.
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp) return 0x80 + i;
    return -1;
}

char Utf8CharToAnsi(const char *bytes, size_t n, size_t i, size_t *taken) {
    // The caller must ensure i < n, as this byte is read unchecked. *taken starts at 1 and grows
    // only once all continuation bytes have been seen, so a text ending in E2 82 gives two '?',
    // one for each byte.
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    *taken = 1;
    uint32_t cp;
    int extra;
    if (c < 0x80) return static_cast<char>(c);
    if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        extra = 3;
    } else {
        return '?';  // a stray continuation byte
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= n || (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    }
    *taken = static_cast<size_t>(1 + extra);
    // An overlong form is malformed too: C0 80 would make a NUL, which
    // ends the text that follows.
    static const uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra]) return '?';
    // Surrogates and values beyond U+10FFFF are not tested for separately; they have no ANSI byte,
    // so they end as '?' too.
    int a = UnicodeToAnsi(cp);
    return a < 0 ? '?' : static_cast<char>(a);
}

std::string Utf8ToAnsi(const std::string &utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Each call sets taken to at least 1, so the loop always advances. Every character yields one
    // byte, so the reserved size is enough.
    for (size_t i = 0, taken = 0; i < utf8.size(); i += taken)
        out += Utf8CharToAnsi(utf8.data(), utf8.size(), i, &taken);
    return out;
}

std::string AnsiToUtf8(const std::string &ansi) {
    std::string out;
    // Only a lower bound, as bytes from 0x80 up take two or three bytes in UTF-8.
    out.reserve(ansi.size());
    for (unsigned char c : ansi) AppendUtf8(out, AnsiToUnicode(c));
    return out;
}

size_t Utf8CharLength(std::string_view bytes, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    // Requires i < bytes.size(). Leads C0 and C1 could only start overlong forms and F5 upwards
    // only values beyond Unicode, so they fall to the final branch with the stray continuation
    // bytes.
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below
        if (lead == 0xED) high = 0x9F;  // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF above
    } else {
        return 0;
    }
    // The length test has to come first, or at(1) could read past the end. With the narrowed range
    // E0 80 80 fails here, as 0x80 is below 0xA0.
    if (i + length > bytes.size() || at(1) < low || at(1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((at(k) & 0xC0) != 0x80) return 0;
    return length;
}

std::string RepairUtf8(const std::string &bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = Utf8CharLength(bytes, i);
        if (length == 0) {
            // Only this one byte is converted, and the scan resumes at the next: a lone E9 becomes
            // C3 A9. Well-formed input passes unchanged, so repairing twice does no harm.
            AppendUtf8(out, AnsiToUnicode(static_cast<uint8_t>(bytes[i++])));
            continue;
        }
        out.append(bytes, i, length);
        i += length;
    }
    return out;
}

}  // namespace win
