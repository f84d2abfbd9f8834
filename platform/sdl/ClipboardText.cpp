// SPDX-License-Identifier: MIT
#include "sdl/ClipboardText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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

using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Signed16 = signed char __attribute__((vector_size(16)));
using Words16 = uint64_t __attribute__((vector_size(16)));

// The first byte from `from` on that is an LF, a NUL or beyond ASCII, or
// `end`: the bytes before it are taken in as they stand. Sixteen at a time.
const char *NextToConvert(const char *from, const char *end) {
    const char *p = from;
    for (; end - p >= 16; p += 16) {
        Bytes16 bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        const Words16 hits = reinterpret_cast<Words16>(
            (bytes == '\n') | (bytes == 0) | (reinterpret_cast<Signed16>(bytes) < 0));
        for (int k = 0; k < 2; ++k) {
            if (!hits[k]) continue;
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(hits[k])
                                                                        : std::countl_zero(hits[k]);
            return p + 8 * k + bit / 8;
        }
    }
    while (p < end && *p != '\n' && *p != '\0' && static_cast<unsigned char>(*p) < 0x80) ++p;
    return p;
}

// Desktop text to a clipboard text in one pass: ASCII copied a run at a
// time, each character beyond it made what `convert(bytes, n, i, out)`
// appends (returning the bytes it read), each NUL "?", a CR put before
// each LF that follows none, and a line end after a last line without one.
template <typename Convert>
std::string ToCrLf(const std::string &text, Convert convert) {
    const char *bytes = text.data();
    const char *end = bytes + text.size();
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    for (const char *p = bytes; p < end;) {
        const char *stop = NextToConvert(p, end);
        out.append(p, static_cast<size_t>(stop - p));
        p = stop;
        if (p == end) break;
        if (*p == '\n') {
            if (out.empty() || out.back() != '\r') out += '\r';
            out += '\n';
            ++p;
        } else if (*p == '\0') {
            // The clipboard's text ends at its NUL: one inside would cut it there.
            out += '?';
            ++p;
        } else {
            p += convert(bytes, text.size(), static_cast<size_t>(p - bytes), out);
        }
    }
    if (!out.empty() && out.back() != '\n') out += "\r\n";
    return out;
}

}  // namespace

std::string AnsiCrLfToUtf8Lf(const std::string &ansi) {
    return AnsiToUtf8(PairsToLf(ansi));
}

std::string Utf8CrLfToUtf8Lf(const std::string &utf8) {
    return RepairUtf8(PairsToLf(utf8));
}

std::string Utf8ToAnsiCrLf(const std::string &utf8) {
    return ToCrLf(utf8, [](const char *bytes, size_t n, size_t i, std::string &out) {
        size_t taken;
        out += Utf8CharToAnsi(bytes, n, i, &taken);
        return taken;
    });
}

std::string Utf8ToUtf8CrLf(const std::string &utf8) {
    return ToCrLf(utf8, [](const char *bytes, size_t n, size_t i, std::string &out) {
        // A character whole as it stands; a malformed byte as the ANSI
        // character it is.
        const size_t length = Utf8CharLength(std::string_view(bytes, n), i);
        if (length == 0) {
            out += AnsiToUtf8(std::string(1, bytes[i]));
            return size_t(1);
        }
        out.append(bytes + i, length);
        return length;
    });
}

}  // namespace win
