// SPDX-License-Identifier: MIT
// Conversions between the platform's clipboard text (CF_TEXT: Windows-1252,
// or CF_UTF8TEXT: UTF-8 bytes; lines ended by CR LF) and the desktop's
// clipboard text (UTF-8, lines ended by LF).
//
// A CF_TEXT handed to the desktop and read back comes back unchanged, except
// for these texts, which the desktop's form cannot tell apart from others:
// - a lone LF comes back as CR LF;
// - a CR standing before a CR LF pair is lost (0D 0D 0A comes back 0D 0A),
//   the pair having become LF and CR LF reading back as one line end;
// - a text whose last byte is not an LF gains CR LF (also after a lone CR);
// - nothing after the first NUL is handed over.
// A CF_UTF8TEXT makes the same round trip, and a byte of it that is not
// part of a well-formed UTF-8 character reaches the desktop as the
// Windows-1252 character it is.
// The program does not depend on this: while the desktop still holds the
// text it was handed, the clipboard gives back the program's own block.
#pragma once
#include <string>

namespace win {

// CF_TEXT to desktop text: stops at the first NUL, CR LF becomes LF, a lone
// CR or LF stays as it is.
std::string AnsiCrLfToUtf8Lf(const std::string &ansi);
// CF_UTF8TEXT to desktop text, likewise; malformed bytes as Windows-1252.
std::string Utf8CrLfToUtf8Lf(const std::string &utf8);

// Desktop text to CF_TEXT: a lone LF becomes CR LF, CR LF and a lone CR stay,
// characters Windows-1252 lacks (and malformed UTF-8) become '?', and so
// does a NUL, which CF_TEXT cannot hold inside its text. A text
// that does not end with a line end gains one, so that its last line, as
// the other program showed it, is pasted too.
std::string Utf8ToAnsiCrLf(const std::string &utf8);
// Desktop text to CF_UTF8TEXT, likewise; every character kept, malformed
// bytes taken as Windows-1252.
std::string Utf8ToUtf8CrLf(const std::string &utf8);

}  // namespace win
