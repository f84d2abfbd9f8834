// Conversions between the platform's CF_TEXT (Windows-1252, lines ended by
// CR LF) and the desktop's clipboard text (UTF-8, lines ended by LF).
#pragma once
#include <string>

namespace win {

// CF_TEXT to desktop text: stops at the first NUL, CR LF becomes LF, a lone
// CR or LF stays as it is.
std::string AnsiCrLfToUtf8Lf(const std::string &ansi);

// Desktop text to CF_TEXT: a lone LF becomes CR LF, CR LF and a lone CR stay,
// characters Windows-1252 lacks (and malformed UTF-8) become '?'. Text that
// went through AnsiCrLfToUtf8Lf comes back unchanged unless it held a lone LF.
std::string Utf8ToAnsiCrLf(const std::string &utf8);

}  // namespace win
