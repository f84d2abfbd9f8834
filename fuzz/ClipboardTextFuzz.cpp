// SPDX-License-Identifier: MIT
// Both directions of the desktop clipboard's text conversion on any bytes:
// what goes out is valid UTF-8 with a line break for each LF of the text
// (up to its first NUL), what comes in is
// CF_TEXT without a NUL (a NUL the desktop's text holds is taken in as a
// character, not as its end), with every LF after a CR and an LF for each
// of the text's, and a text of CR LF
// lines (no lone LF, no CR before a pair, no NUL) that goes out and comes
// back is the same bytes. The input is taken both as CF_TEXT and as the
// desktop's UTF-8, and the same holds of CF_UTF8TEXT, whose text also
// comes in as UTF-8 and makes the round trip when it is UTF-8.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "sdl/ClipboardText.h"

namespace {

// Well-formed UTF-8: no overlong form, surrogate or code point past U+10FFFF.
bool ValidUtf8(const std::string &s) {
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (n > 1 && cp < kLeast[n]) return false;
        if ((cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) return false;
        i += n;
    }
    return true;
}

// CF_TEXT as the program makes it: no NUL, each LF after a CR.
bool EveryLfAfterCr(const std::string &s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return false;
    return true;
}

// Lines ended by CR LF, none of them ending in CR: such a text makes the
// round trip unchanged.
bool PlainCrLfLines(const std::string &s) {
    return s.find('\0') == std::string::npos && EveryLfAfterCr(s) &&
           s.find("\r\r\n") == std::string::npos && (s.empty() || s.back() == '\n');
}

std::string RoundTrip(const std::string &ansi) {
    return win::Utf8ToAnsiCrLf(win::AnsiCrLfToUtf8Lf(ansi));
}

std::string Utf8RoundTrip(const std::string &utf8) {
    return win::Utf8ToUtf8CrLf(win::Utf8CrLfToUtf8Lf(utf8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    const std::string out = win::AnsiCrLfToUtf8Lf(bytes);
    FUZZ_CHECK(ValidUtf8(out));
    const std::string text = bytes.substr(0, bytes.find('\0'));
    FUZZ_CHECK(std::count(out.begin(), out.end(), '\n') ==
               std::count(text.begin(), text.end(), '\n'));
    FUZZ_CHECK(out.find('\0') == std::string::npos);
    if (PlainCrLfLines(bytes)) FUZZ_CHECK(RoundTrip(bytes) == bytes);

    const std::string in = win::Utf8ToAnsiCrLf(bytes);
    FUZZ_CHECK(in.find('\0') == std::string::npos);
    FUZZ_CHECK(std::count(in.begin(), in.end(), '\n') >=
               std::count(bytes.begin(), bytes.end(), '\n'));
    FUZZ_CHECK(EveryLfAfterCr(in));
    if (PlainCrLfLines(in)) FUZZ_CHECK(RoundTrip(in) == in);

    const std::string utf8Out = win::Utf8CrLfToUtf8Lf(bytes);
    FUZZ_CHECK(ValidUtf8(utf8Out));
    FUZZ_CHECK(std::count(utf8Out.begin(), utf8Out.end(), '\n') ==
               std::count(text.begin(), text.end(), '\n'));
    FUZZ_CHECK(utf8Out.find('\0') == std::string::npos);
    if (PlainCrLfLines(bytes) && ValidUtf8(bytes)) FUZZ_CHECK(Utf8RoundTrip(bytes) == bytes);

    const std::string utf8In = win::Utf8ToUtf8CrLf(bytes);
    FUZZ_CHECK(utf8In.find('\0') == std::string::npos || bytes.find('\0') != std::string::npos);
    FUZZ_CHECK(EveryLfAfterCr(utf8In));
    FUZZ_CHECK(ValidUtf8(utf8In));
    if (PlainCrLfLines(utf8In)) FUZZ_CHECK(Utf8RoundTrip(utf8In) == utf8In);
    return 0;
}
