// SPDX-License-Identifier: MIT
// The string calls over the ANSI character set (Windows-1252), one byte per
// character. A null string reads as the empty string; a null destination
// makes a copying call return null and write nothing.
#include <cstdint>
#include <cstring>

#include "core/files/HostNames.h"
#include "core/strings/AnsiCase.h"
#include "core/text/Windows1252.h"
#include "win/kernel.h"

using win::AnsiCase;

namespace {

int Sign(int difference) {
    return (difference > 0) - (difference < 0);
}

LPCSTR OrEmpty(LPCSTR s) {
    return s ? s : "";
}

// The old platform's convention: a "pointer" whose high part is zero is a
// single character in its low byte. No real address lies that low here.
bool IsCharacterInPointer(LPCSTR s) {
    return reinterpret_cast<uintptr_t>(s) <= 0xFFFF;
}

}  // namespace

int lstrlen(LPCSTR s) {
    return s ? static_cast<int>(std::strlen(s)) : 0;
}

LPSTR lstrcpy(LPSTR dest, LPCSTR src) {
    if (!dest) return nullptr;
    return std::strcpy(dest, OrEmpty(src));
}

LPSTR lstrcat(LPSTR dest, LPCSTR src) {
    if (!dest) return nullptr;
    return std::strcat(dest, OrEmpty(src));
}

// Byte order, bytes taken as unsigned: -1, 0 or 1.
int lstrcmp(LPCSTR a, LPCSTR b) {
    return Sign(std::strcmp(OrEmpty(a), OrEmpty(b)));
}

// Both strings folded to upper case, then byte order: -1, 0 or 1.
int lstrcmpi(LPCSTR a, LPCSTR b) {
    auto *p = reinterpret_cast<const uint8_t *>(OrEmpty(a));
    auto *q = reinterpret_cast<const uint8_t *>(OrEmpty(b));
    for (;; ++p, ++q) {
        int x = AnsiCase::Upper(*p), y = AnsiCase::Upper(*q);
        if (x != y || x == 0) return Sign(x - y);
    }
}

LPSTR AnsiNext(LPCSTR s) {
    if (!s) return nullptr;
    return const_cast<LPSTR>(*s ? s + 1 : s);
}

LPSTR AnsiPrev(LPCSTR start, LPCSTR s) {
    return const_cast<LPSTR>(s > start ? s - 1 : start);
}

LPSTR AnsiUpper(LPSTR s) {
    if (IsCharacterInPointer(s)) {
        auto c = static_cast<uint8_t>(reinterpret_cast<uintptr_t>(s));
        return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(AnsiCase::Upper(c)));
    }
    for (char *p = s; *p; ++p) *p = static_cast<char>(AnsiCase::Upper(static_cast<uint8_t>(*p)));
    return s;
}

LPSTR AnsiLower(LPSTR s) {
    if (IsCharacterInPointer(s)) {
        auto c = static_cast<uint8_t>(reinterpret_cast<uintptr_t>(s));
        return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(AnsiCase::Lower(c)));
    }
    for (char *p = s; *p; ++p) *p = static_cast<char>(AnsiCase::Lower(static_cast<uint8_t>(*p)));
    return s;
}

// The OEM set of this platform is the host's own bytes (file names, paths
// in the open-file record, the command line): OemToAnsi gives the ANSI form
// of core/files/HostNames.h, never longer than what it is given, so source
// and destination may be the same buffer. AnsiToOem gives UTF-8, up to
// three bytes a character: its destination must be a buffer of its own,
// three times the length and one. FALSE for a null pointer.
BOOL OemToAnsi(LPCSTR oem, LPSTR ansi) {
    if (!oem || !ansi) return FALSE;
    const std::string converted = win::HostNameToAnsi(oem);
    std::memmove(ansi, converted.c_str(), converted.size() + 1);
    return TRUE;
}

BOOL AnsiToOem(LPCSTR ansi, LPSTR oem) {
    if (!ansi || !oem) return FALSE;
    const std::string converted = win::AnsiToUtf8(ansi);
    std::memcpy(oem, converted.c_str(), converted.size() + 1);
    return TRUE;
}
