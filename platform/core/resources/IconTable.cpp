// SPDX-License-Identifier: MIT
#include "core/resources/IconTable.h"

#include <cctype>

#include "core/System.h"
#include "core/resources/ResourceScript.h"
#include "win/win.h"

namespace win {
namespace {

// IDI_APPLICATION: a plain window with its caption.
const char kApplicationIcon[] = R"rc(
application ICON 32, 32
BEGIN
    PALETTE "k" = 0x000000, "b" = 0x000080, "w" = 0xFFFFFF, "s" = 0xC0C0C0
    "................................"
    "................................"
    "................................"
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk.."
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk.."
    "..kbssssbbbbbbbbbbbbbbbbbsssbk.."
    "..kbskksbbbbbbbbbbbbbbbbbsssbk.."
    "..kbssssbbbbbbbbbbbbbbbbbsssbk.."
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk.."
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk.."
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk.."
    "................................"
    "................................"
    "................................"
END
)rc";

const WORD kApplicationIconNumber = 32512;

std::string Lower(const std::string &s) {
    std::string r = s;
    // std::tolower is undefined for a negative int, so a char that may be signed goes through
    // unsigned char first.
    for (char &c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

// Returns the handle already filed under key, ignoring t, or copies t in and files it. The handle
// is the size after the push: the first icon gets 1, which leaves 0 to mean "no icon".
HICON IconTable::add(const std::string &key, const IconTemplate &t) {
    auto it = byKey_.find(key);
    if (it != byKey_.end()) return it->second;
    // Handles stay within 1 to 0xFFFF; a full table answers 0 and adds nothing.
    if (icons_.size() >= 0xFFFF) return 0;
    icons_.push_back(t);
    HICON h = static_cast<HICON>(icons_.size());
    byKey_[key] = h;
    return h;
}

HICON IconTable::load(const IconTemplate &t) {
    return add("program:" + Lower(t.name), t);
}

HICON IconTable::system(WORD number) {
    if (number != kApplicationIconNumber) return 0;
    std::string key = "system:" + std::to_string(number);
    // Looked up before the script is parsed, so the built-in picture is parsed for the first
    // successful request and not again until clear().
    auto it = byKey_.find(key);
    if (it != byKey_.end()) return it->second;
    ResourceSet set;
    std::string error;
    // The built-in script is part of the layer; it cannot fail unless the
    // layer itself is broken.
    if (!ParseResourceScript(kApplicationIcon, &set, &error) || set.icons.empty()) return 0;
    return add(key, set.icons.front());
}

// The pointer leads into a vector, so an add that grows it, or a clear, makes it stale; keep the
// handle instead.
const IconTemplate *IconTable::find(HICON h) const {
    if (h == 0 || h > icons_.size()) return nullptr;
    return &icons_[h - 1];
}

// Both containers go together, since byKey_ holds positions in icons_. Numbering then restarts at
// 1, so a handle kept from before may name another icon.
void IconTable::clear() {
    icons_.clear();
    byKey_.clear();
}

const IconTemplate *IconImage(HICON icon) {
    return Sys().icons.find(icon);
}

void DrawIconImage(Canvas &c, int x, int y, const IconTemplate &icon) {
    for (int row = 0; row < icon.height; ++row)
        for (int col = 0; col < icon.width; ++col) {
            // Pixels lie row by row: in an icon 32 wide, row 2, column 3 is 2 * 32 + 3 = 67.
            size_t i = static_cast<size_t>(row) * icon.width + col;
            if (i < icon.pixels.size() && !icon.transparent[i])
                c.pixel(x + col, y + row, icon.pixels[i]);
        }
}

}  // namespace win

HICON LoadIcon(HANDLE instance, LPCSTR name) {
    using namespace win;
    if (!name) return 0;
    if (instance == 0) {
        // Without an instance the name is a number carried in the pointer; a value above 0xFFFF is
        // a real string and finds no system icon.
        uintptr_t number = reinterpret_cast<uintptr_t>(name);
        return number <= 0xFFFF ? Sys().icons.system(static_cast<WORD>(number)) : 0;
    }
    const IconTemplate *t = FindIconTemplate(ResourceNameOf(name));
    return t ? Sys().icons.load(*t) : 0;
}
