// SPDX-License-Identifier: MIT
// A bitmap-only font file (an sfnt holding strikes of embedded bitmaps and
// no outlines, as Debian's .otb fonts are), read straight from the file:
// no fontconfig and no FreeType, whose loading costs more at start-up than
// the rest of the program's. The glyphs are those FreeType renders from the
// same strike; a file this reader does not understand (composite glyphs,
// colour strikes, anything damaged) is refused, and the caller asks
// fontconfig instead.
#pragma once
#include <optional>
#include <string>

#include "core/text/FontCells.h"

namespace win {

// The strike of pixelSize pixels of the face in `file`, which must be of
// `family` (in any case) and have no outlines. On failure, error says why.
std::optional<FontCells> ReadBitmapFontFile(const std::string &file, const std::string &family,
                                            int pixelSize, std::string *error);

}  // namespace win
