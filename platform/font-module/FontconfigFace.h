// SPDX-License-Identifier: MIT
// A face that fontconfig matches for a pattern, rendered through FreeType
// into the system font's cells. Lives in the font module with the two
// libraries, so that a session whose font is read straight from its file
// never maps them.
#pragma once
#include <string>

#include "core/text/FontCells.h"

namespace win {

// The face fontconfig matches for a pattern such as "Terminus:pixelsize=16"
// (16 pixels when the pattern names no size). With requireFamily, the
// match must be of the pattern's family (fontconfig otherwise answers with
// its nearest face). False on failure, with the reason in error.
bool RenderFontconfigFace(const std::string &pattern, bool requireFamily, FontCells *cells,
                          std::string *error);

}  // namespace win
