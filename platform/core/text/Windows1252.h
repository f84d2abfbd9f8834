// SPDX-License-Identifier: MIT
// The ANSI character set of this platform: Windows-1252, and its mapping to
// Unicode for fonts, the desktop clipboard and text input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace win {

// The Unicode code point of an ANSI byte. The five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, so every byte has a code point and a round trip keeps it.
uint32_t AnsiToUnicode(uint8_t ansi);
// The ANSI byte of a code point, or -1 when Windows-1252 has none.
int UnicodeToAnsi(uint32_t codePoint);

// UTF-8 to ANSI; code points without an ANSI byte become '?'.
std::string Utf8ToAnsi(const std::string &utf8);
// The ANSI byte Utf8ToAnsi makes of the character at bytes[i] (of n), and
// in *taken the bytes it reads: a malformed one, which becomes '?', alone.
char Utf8CharToAnsi(const char *bytes, size_t n, size_t i, size_t *taken);
std::string AnsiToUtf8(const std::string &ansi);
// The length of the well-formed UTF-8 character at bytes[i] (1 to 4; no
// overlong form, surrogate or code point beyond U+10FFFF), or 0.
size_t Utf8CharLength(std::string_view bytes, size_t i);
// UTF-8 as it stands, but each byte that is not part of a well-formed
// character is taken as the ANSI character it is: the result is UTF-8.
std::string RepairUtf8(const std::string &bytes);

}  // namespace win
