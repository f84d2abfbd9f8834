// SPDX-License-Identifier: MIT
#include "sdl/ClipboardText.h"

#include <algorithm>
#include <cstring>

#include "core/text/Windows1252.h"

namespace win {
namespace {

// Up to the first NUL, each CR LF pair made an LF.
std::string PairsToLf(const std::string &crLf) {
    const size_t end = std::min(crLf.size(), std::strlen(crLf.c_str()));
    std::string lf;
    lf.reserve(end);
    for (size_t i = 0; i < end; ++i)
        if (!(crLf[i] == '\r' && i + 1 < end && crLf[i + 1] == '\n')) lf += crLf[i];
    return lf;
}

// Each lone LF made CR LF, each NUL "?", and a line end after a last line
// without one.
std::string LfToCrLf(const std::string &text) {
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16 + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf += '\r';
        // The clipboard's text ends at its NUL: one inside would cut it there.
        crlf += text[i] ? text[i] : '?';
    }
    if (!crlf.empty() && crlf.back() != '\n') crlf += "\r\n";
    return crlf;
}

}  // namespace

std::string AnsiCrLfToUtf8Lf(const std::string &ansi) {
    return AnsiToUtf8(PairsToLf(ansi));
}

std::string Utf8CrLfToUtf8Lf(const std::string &utf8) {
    return RepairUtf8(PairsToLf(utf8));
}

std::string Utf8ToAnsiCrLf(const std::string &utf8) {
    return LfToCrLf(Utf8ToAnsi(utf8));
}

std::string Utf8ToUtf8CrLf(const std::string &utf8) {
    return LfToCrLf(RepairUtf8(utf8));
}

}  // namespace win
