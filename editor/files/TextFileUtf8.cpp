// The UTF-8 rule for text files: the scan, and the conversions of a line.
#include "files/TextFileUtf8.h"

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
BOOL IsAnsiCharacter(const char *sequence) {
    char ansi[8], back[16];
    OemToAnsi(sequence, ansi);
    if (ansi[0] == '\0' || ansi[1] != '\0') return FALSE;
    AnsiToOem(ansi, back);
    return std::strcmp(back, sequence) == 0;
}

}  // namespace

void ScanUtf8(Utf8Scan *s, const char *bytes, size_t n) {
    for (size_t i = 0; i < n && !s->notAnsi; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (s->heldCount == 0) {
            if (c < 0x80) continue;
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
        if (!IsAnsiCharacter(s->held)) s->notAnsi = TRUE;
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
    const char one[2] = {c, '\0'};
    AnsiToOem(one, out);
    return static_cast<int>(std::strlen(out));
}
