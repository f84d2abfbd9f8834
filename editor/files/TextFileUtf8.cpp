// SPDX-License-Identifier: MIT
// The UTF-8 rule for text files: the scan, and the conversions of a line.
#include "files/TextFileUtf8.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "files/TextFile.h"

namespace {

// The length of the UTF-8 character a lead byte starts; 0 for a byte that
// starts none.
SHORT SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// A whole sequence of lead and followers is a character: not an overlong
// form, a surrogate or beyond U+10FFFF, which the second byte tells.
BOOL WellFormed(const char *sequence) {
    const unsigned char lead = static_cast<unsigned char>(sequence[0]);
    const unsigned char second = static_cast<unsigned char>(sequence[1]);
    if (lead == 0xE0) return second >= 0xA0;
    if (lead == 0xED) return second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90;
    if (lead == 0xF4) return second <= 0x8F;
    return TRUE;
}

// A whole sequence is an ANSI character when it comes back unchanged from
// ANSI: overlong forms, surrogates and characters the set lacks do not.
BOOL RoundTrips(const char *sequence) {
    char ansi[8], back[16];
    OemToAnsi(sequence, ansi);
    if (ansi[0] == '\0' || ansi[1] != '\0') return FALSE;
    AnsiToOem(ansi, back);
    return std::strcmp(back, sequence) == 0;
}

// The verdicts on two-byte sequences (where nearly every ANSI character
// beyond ASCII lies), each found once: 0 not yet, 1 an ANSI character, 2 not.
BYTE twoByteVerdicts[32][64];

BOOL IsAnsiCharacter(const char *sequence, SHORT length) {
    if (length != 2) return RoundTrips(sequence);
    BYTE &verdict = twoByteVerdicts[static_cast<unsigned char>(sequence[0]) - 0xC0]
                                   [static_cast<unsigned char>(sequence[1]) - 0x80];
    if (verdict == 0) verdict = RoundTrips(sequence) ? 1 : 2;
    return verdict == 1;
}

// The UTF-8 bytes of the ANSI characters 0x80 to 0xFF, each found once.
char utf8Forms[128][4];
int utf8Lengths[128];

// Eight bytes as one word whose lowest byte is the first, on either byte
// order (on a little-endian machine a plain load and store).
uint64_t LoadWord(const char *bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

void StoreWord(char *bytes, uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, 8);
}

// The number of ASCII bytes a word's high bits say lead it (8: all).
size_t LeadingAscii(uint64_t highBits) {
    return static_cast<size_t>(std::countr_zero(highBits)) / 8;
}

// The index of the first byte beyond ASCII at or after i, or n. Most text
// is ASCII, and this scan sees every byte of it: a word of eight bytes
// says where its first byte beyond ASCII is, and long runs of plain text
// are passed 32 bytes at a time (whose byte order does not matter).
const uint64_t kHighBits = 0x8080808080808080ull;

size_t SkipAscii(const char *bytes, size_t i, size_t n) {
    uint64_t word;
    if (i + 8 <= n) {  // a short run, as between accented letters
        word = LoadWord(bytes + i);
        if (word & kHighBits) return i + LeadingAscii(word & kHighBits);
        i += 8;
    }
    for (uint64_t words[4]; i + 32 <= n; i += 32) {
        std::memcpy(words, bytes + i, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) break;
    }
    for (; i + 8 <= n; i += 8) {
        word = LoadWord(bytes + i);
        if (word & kHighBits) return i + LeadingAscii(word & kHighBits);
    }
    while (i < n && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    return i;
}

}  // namespace

void ScanUtf8(Utf8Scan *s, const char *bytes, size_t n) {
    for (size_t i = 0; i < n && !s->malformed; ++i) {
        if (s->heldCount == 0) {
            i = SkipAscii(bytes, i, n);
            if (i == n) return;
        }
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (s->heldCount == 0) {
            s->sawHigh = TRUE;
            s->heldNeeds = SequenceLength(c);
            if (s->heldNeeds == 0) {
                s->malformed = TRUE;
                return;
            }
        } else if ((c & 0xC0) != 0x80) {
            s->malformed = TRUE;
            return;
        }
        s->held[s->heldCount++] = static_cast<char>(c);
        if (s->heldCount < s->heldNeeds) continue;
        s->held[s->heldCount] = '\0';
        s->heldCount = 0;
        // Every pair of a lead and a follower is a character.
        if (s->heldNeeds > 2 && !WellFormed(s->held)) {
            s->malformed = TRUE;
            return;
        }
        if (!s->beyondAnsi && !IsAnsiCharacter(s->held, s->heldNeeds)) s->beyondAnsi = TRUE;
    }
}

SHORT Utf8KindOf(const Utf8Scan *s) {
    if (!s->sawHigh || s->malformed || s->heldCount != 0) return TEXT_BYTES;
    return s->beyondAnsi ? TEXT_RAW_UTF8 : TEXT_UTF8;
}

namespace {

// The layer's conversion of a run of bytes beyond ASCII, written at out
// (never longer than the run); the bytes written.
size_t ConvertRun(const char *run, size_t n, char *out) {
    std::string piece(run, n);
    OemToAnsi(piece.c_str(), piece.data());
    size_t length = std::strlen(piece.c_str());
    std::memcpy(out, piece.data(), length);
    return length;
}

// What the layer makes of each two-byte sequence, each found once: 0 not
// yet, 1 + the ANSI character, or -1 when it makes more than one of it.
SHORT twoByteAnsi[32][64];

// The ANSI character the layer makes of a two-byte sequence, or -1.
int PairToAnsi(const char *pair) {
    SHORT &known = twoByteAnsi[static_cast<unsigned char>(pair[0]) - 0xC0]
                              [static_cast<unsigned char>(pair[1]) - 0x80];
    if (known == 0) {
        char converted[2];
        known = ConvertRun(pair, 2, converted) == 1
                    ? static_cast<SHORT>(1 + static_cast<unsigned char>(converted[0]))
                    : SHORT(-1);
    }
    return known - 1 < 0 ? -1 : known - 1;
}

}  // namespace

// The layer's conversion, the same byte for byte, without its work for
// every character: ASCII is copied as it stands, a two-byte sequence
// (nearly every ANSI character beyond ASCII) is looked up, and any other
// run of bytes beyond ASCII goes to the layer whole. Every sequence the
// layer reads lies within one such run, so cutting at ASCII bytes changes
// nothing.
DWORD Utf8ToAnsi(char *text, DWORD n) {
    size_t in = SkipAscii(text, 0, n), out = in;  // up to there, nothing moves
    while (in < n) {
        const unsigned char lead = static_cast<unsigned char>(text[in]);
        if (lead < 0x80) {  // ASCII, eight bytes at a time
            if (in + 8 > n) {
                text[out++] = text[in++];
                continue;
            }
            uint64_t word = LoadWord(text + in);
            const size_t ascii = LeadingAscii(word & kHighBits);
            // Only the ASCII bytes move: of the 8 bytes at out (out <= in,
            // so within the text) those beyond them keep what they held.
            const uint64_t keep = ascii == 8 ? 0 : ~uint64_t(0) << (8 * ascii);
            word = (word & ~keep) | (LoadWord(text + out) & keep);
            StoreWord(text + out, word);
            in += ascii;
            out += ascii;
            continue;
        }
        const bool pair = lead >= 0xC2 && lead <= 0xDF && in + 1 < n &&
                          (static_cast<unsigned char>(text[in + 1]) & 0xC0) == 0x80;
        const int ansi = pair ? PairToAnsi(text + in) : -1;
        if (ansi >= 0) {
            text[out++] = static_cast<char>(ansi);
            in += 2;
            continue;
        }
        size_t end = in;
        while (end < n && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
        out += ConvertRun(text + in, end - in, text + out);
        in = end;
    }
    return static_cast<DWORD>(out);
}

int AnsiCharToUtf8(char c, char out[4]) {
    const int index = static_cast<unsigned char>(c) - 0x80;
    if (index < 0) {
        out[0] = c;
        out[1] = '\0';
        return 1;
    }
    if (utf8Lengths[index] == 0) {
        const char one[2] = {c, '\0'};
        AnsiToOem(one, utf8Forms[index]);
        utf8Lengths[index] = static_cast<int>(std::strlen(utf8Forms[index]));
    }
    std::memcpy(out, utf8Forms[index], 4);
    return utf8Lengths[index];
}
