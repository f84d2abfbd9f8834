// The UTF-8 rule for text files: the scan, and the conversions of a line.
#include "files/TextFileUtf8.h"

#include <cstdint>
#include <cstring>

namespace {

// The length of the UTF-8 character a lead byte starts; 0 for a byte that
// starts none.
SHORT SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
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

// The index of the first byte beyond ASCII at or after i, or n. Eight
// bytes at a time: most text is ASCII, and this scan sees every byte of it.
size_t SkipAscii(const char *bytes, size_t i, size_t n) {
    const uint64_t kHighBits = 0x8080808080808080ull;
    for (uint64_t word; i + 8 <= n; i += 8) {
        std::memcpy(&word, bytes + i, 8);
        if (word & kHighBits) break;
    }
    while (i < n && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    return i;
}

}  // namespace

void ScanUtf8(Utf8Scan *s, const char *bytes, size_t n) {
    for (size_t i = 0; i < n && !s->notAnsi; ++i) {
        if (s->heldCount == 0) {
            i = SkipAscii(bytes, i, n);
            if (i == n) return;
        }
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (s->heldCount == 0) {
            s->sawHigh = TRUE;
            s->heldNeeds = SequenceLength(c);
            if (s->heldNeeds == 0) {
                s->notAnsi = TRUE;
                return;
            }
        } else if ((c & 0xC0) != 0x80) {
            s->notAnsi = TRUE;
            return;
        }
        s->held[s->heldCount++] = static_cast<char>(c);
        if (s->heldCount < s->heldNeeds) continue;
        s->held[s->heldCount] = '\0';
        s->heldCount = 0;
        if (!IsAnsiCharacter(s->held, s->heldNeeds)) s->notAnsi = TRUE;
    }
}

BOOL IsAnsiUtf8(const Utf8Scan *s) {
    return s->sawHigh && !s->notAnsi && s->heldCount == 0;
}

DWORD Utf8LineToAnsi(char *text) {
    OemToAnsi(text, text);  // never longer
    return static_cast<DWORD>(std::strlen(text));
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
