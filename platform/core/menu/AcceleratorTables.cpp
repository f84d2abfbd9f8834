// SPDX-License-Identifier: MIT
#include "core/menu/AcceleratorTables.h"

#include <cctype>

namespace win {

// Copies each newly named accelerator table into a vector and maps its lower-cased name to a
// handle, which is the index plus one so that 0 can mean none. Pointers from find point into that
// vector, so loading another table or clearing may invalidate them.
HANDLE AcceleratorTables::load(const AcceleratorTemplate &t) {
    std::string key = t.name;
    for (char &c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = byName_.find(key);
    if (it != byName_.end()) return it->second;
    // One more table would wrap the 16-bit handle to 0.
    if (tables_.size() >= 0xFFFF) return 0;
    tables_.push_back(t);
    HANDLE h = static_cast<HANDLE>(tables_.size());
    byName_[key] = h;
    return h;
}

const AcceleratorTemplate *AcceleratorTables::find(HANDLE h) const {
    if (h == 0 || h > tables_.size()) return nullptr;
    return &tables_[h - 1];
}

void AcceleratorTables::clear() {
    tables_.clear();
    byName_.clear();
}

}  // namespace win
