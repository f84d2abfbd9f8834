// SPDX-License-Identifier: MIT
// Sections: host to ANSI; the match in a directory; ANSI to host.
#include "core/files/HostNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "core/files/FilePath.h"
#include "core/text/Windows1252.h"

namespace win {
namespace {

// The length of the valid UTF-8 sequence at text[i] and its code point;
// 0 when the byte there starts none (overlong forms and surrogates too).
size_t DecodeUtf8(const std::string &text, size_t i, uint32_t &cp) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t extra;
    uint32_t least;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + extra >= text.size()) return 0;
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return 1 + extra;
}

bool Exists(const std::string &path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

bool HasHighBytes(const std::string &text) {
    for (unsigned char c : text)
        if (c >= 0x80) return true;
    return false;
}

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameApartFromCase(const std::string &a, const std::string &b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

// --- the match in a directory ----------------------------------------------

// The name in `directory` whose ANSI form is `component` (or, with anyCase,
// the only one whose ANSI form equals it apart from ASCII case); empty
// when there is none.
std::string FindInDirectory(const std::string &directory, const std::string &component,
                            bool anyCase) {
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(directory.c_str()), ::closedir);
    if (!dir) return std::string();
    std::string found, folded;
    int foldedCount = 0;
    while (struct dirent *entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        const std::string ansi = HostNameToAnsi(name);
        if (ansi == component) {
            found = name;
            break;
        }
        if (anyCase && SameApartFromCase(ansi, component)) {
            folded = name;
            ++foldedCount;
        }
    }
    if (found.empty() && foldedCount == 1) found = folded;
    return found;
}

}  // namespace

// --- host to ANSI ----------------------------------------------------------

std::string HostNameToAnsi(const std::string &host) {
    std::string out;
    out.reserve(host.size());
    for (size_t i = 0; i < host.size();) {
        uint32_t cp = 0;
        const size_t length = DecodeUtf8(host, i, cp);
        if (length == 0) {
            out += host[i++];  // not UTF-8: the byte as it stands
            continue;
        }
        const int ansi = UnicodeToAnsi(cp);
        // The C1 controls stand for bytes that are not characters; a name
        // holding one in UTF-8 is as foreign as one Windows-1252 lacks.
        const bool control = cp >= 0x80 && cp < 0xA0;
        out += ansi < 0 || control ? kForeignCharacter : static_cast<char>(ansi);
        i += length;
    }
    return out;
}

// --- ANSI to host ------------------------------------------------------------

std::string AnsiNameToHost(const std::string &ansi, LastComponent last) {
    std::string out, directory = ".";
    size_t i = 0;
    while (i <= ansi.size()) {
        size_t slash = ansi.find('/', i);
        if (slash == std::string::npos) slash = ansi.size();
        const std::string component = ansi.substr(i, slash - i);
        const bool isLast = slash == ansi.size();
        std::string host = AnsiToUtf8(component);
        const std::string here = directory == "." ? host : JoinPath(directory, host);
        const bool special = component.empty() || component == "." || component == "..";
        if (!special && !Exists(here)) {
            const bool anyCase = isLast && last == LastComponent::AnyCase;
            if (HasHighBytes(component) || anyCase) {
                std::string found = FindInDirectory(directory, component, anyCase);
                if (!found.empty()) host = found;
            }
        }
        out += host;
        if (!isLast) out += '/';
        directory = out;
        i = slash + 1;
    }
    return out;
}

}  // namespace win
