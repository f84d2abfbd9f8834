/*
 * Converts text between the two clipboard forms, changing line ends while the text is still
 * single-byte Windows-1252.
 */
#include "sdl/ClipboardText.h"

#include <algorithm>
#include <cstring>

#include "core/text/Windows1252.h"

namespace win {

std::string AnsiCrLfToUtf8Lf(const std::string &ansi) {
    const size_t end = std::min(ansi.size(), std::strlen(ansi.c_str()));
    std::string lf;
    lf.reserve(end);
    for (size_t i = 0; i < end; ++i)
        if (!(ansi[i] == '\r' && i + 1 < end && ansi[i + 1] == '\n')) lf += ansi[i];
    return AnsiToUtf8(lf);
}

std::string Utf8ToAnsiCrLf(const std::string &utf8) {
    const std::string ansi = Utf8ToAnsi(utf8);
    std::string crlf;
    crlf.reserve(ansi.size() + ansi.size() / 16 + 2);
    for (size_t i = 0; i < ansi.size(); ++i) {
        // Looks back at the input, not the output, so a CR LF pair does not gain a second CR.
        if (ansi[i] == '\n' && (i == 0 || ansi[i - 1] != '\r')) crlf += '\r';
        crlf += ansi[i];
    }
    // Empty text stays empty.
    if (!crlf.empty() && crlf.back() != '\n') crlf += "\r\n";
    return crlf;
}

}  // namespace win
