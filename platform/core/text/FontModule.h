// SPDX-License-Identifier: MIT
// fontconfig and FreeType live in a module of their own, loaded when the
// system font is not read straight from its file (TAMSA_FONT, or no
// Debian Terminus file), so that the usual session never maps them.
//
// The module answers its one entry point, kFontModuleEntryPoint, with the
// table below; a module whose table is of another version (an older
// install) is not used.
#pragma once
#include <string>

#include "core/text/FontCells.h"

namespace win {

constexpr int kFontModuleVersion = 1;
constexpr char kFontModuleEntryPoint[] = "TamsaFontModuleTable";

struct FontModuleTable {
    int version;  // kFontModuleVersion of the build that made the module
    // The face fontconfig matches for a pattern, in cells (FontconfigFace.h).
    bool (*renderFace)(const std::string &pattern, bool requireFamily, FontCells *cells,
                       std::string *error);
};

// The module's table, loaded on the first call; nullptr when the module
// cannot be loaded, with the reason in why (every call).
const FontModuleTable *FontModule(std::string *why);

}  // namespace win
