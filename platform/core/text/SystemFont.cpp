// SPDX-License-Identifier: MIT
// The system font.
//
//   SystemFont        the cells of a face, the rows of ink each holds
//   faces             read from a file, through the font module, built in
//   SystemFont::Get   the chain of faces tried for this process
// Drawing text with it: SystemFontDrawing.cpp.
#include "core/text/SystemFont.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/text/BitmapFontFile.h"
#include "core/text/FontModule.h"

namespace win {

// Builds fonts from cells and settles which face this process draws with. The file reader, the
// font module and the built-in boxes each fill a FontCells, which this constructor takes over
// before findInk derives the tables that drawing relies on. Get runs LoadSystemFont once; it tries
// the faces in turn, and a loader that fails returns nullopt so that the next can be tried. The
// built-in font cannot fail, so the chain always ends with a font.
SystemFont::SystemFont(FontCells &&cells)
    : cellWidth_(cells.cellWidth),
      cellHeight_(cells.cellHeight),
      ascent_(cells.ascent),
      internalLeading_(cells.internalLeading),
      family_(std::move(cells.family)),
      coverage_(std::move(cells.coverage)) {
    findInk();
}

void SystemFont::findInk() {
    // One partial value anywhere makes the whole face non-binary; inkBits_ then stays empty and
    // DrawText blends from coverage.
    binary_ = std::all_of(coverage_.begin(), coverage_.end(),
                          [](uint8_t v) { return v == 0 || v == 255; });
    for (int code = 0; code < 256; ++code) {
        const uint8_t *cell = glyph(static_cast<uint8_t>(code));
        int top = cellHeight_, bottom = 0;
        for (int y = 0; y < cellHeight_; ++y) {
            const uint8_t *row = cell + y * cellWidth_;
            if (std::any_of(row, row + cellWidth_, [](uint8_t v) { return v != 0; })) {
                top = std::min(top, y);
                bottom = y + 1;
            }
        }
        // Ink in rows 3 to 11 gives top 3 and bottom 12. A blank cell leaves top at the cell
        // height and bottom at 0, and is stored as 0, 0 so that hasInk is false.
        inkTop_[code] = static_cast<uint8_t>(top < bottom ? top : 0);
        inkBottom_[code] = static_cast<uint8_t>(top < bottom ? bottom : 0);
    }
    inkBits_.clear();
    // A row must fit the 64 bits of one entry. DrawText tests inkBits_ for emptiness to choose its
    // path, so it has to stay empty here.
    if (!binary_ || cellWidth_ > 64) return;
    inkBits_.assign(static_cast<size_t>(256) * cellHeight_, 0);
    for (int code = 0; code < 256; ++code) {
        const uint8_t *cell = glyph(static_cast<uint8_t>(code));
        for (int y = 0; y < cellHeight_; ++y) {
            uint64_t bits = 0;
            for (int x = 0; x < cellWidth_; ++x)
                if (cell[y * cellWidth_ + x]) bits |= uint64_t(1) << x;
            // Rows of one glyph are adjacent: at height 16, row 3 of code 65 is entry 1043.
            // DrawText relies on this order when it adds the row once and steps by code * height.
            inkBits_[static_cast<size_t>(code) * cellHeight_ + y] = bits;
        }
    }
}

std::optional<SystemFont> SystemFont::FromPattern(const std::string &pattern, bool requireFamily,
                                                  std::string *error) {
    std::string why;
    const FontModuleTable *module = FontModule(&why);
    if (!module) {
        if (error) *error = "fontconfig is not available: " + why;
        return std::nullopt;
    }
    FontCells cells;
    if (!module->renderFace(pattern, requireFamily, &cells, error)) return std::nullopt;
    // A face can be rendered and still be useless as text; refusing it here lets the chain go on
    // to the next one.
    if (!DrawsReadableText(cells)) {
        if (error) *error = "the face " + pattern + " matches draws no readable letters";
        return std::nullopt;
    }
    return SystemFont(std::move(cells));
}

std::optional<SystemFont> SystemFont::FromBitmapFile(const std::string &file,
                                                    const std::string &family, int pixelSize,
                                                    std::string *error) {
    std::optional<FontCells> cells = ReadBitmapFontFile(file, family, pixelSize, error);
    if (!cells) return std::nullopt;
    if (!DrawsReadableText(*cells)) {
        if (error) *error = "the font file " + file + " draws no readable letters";
        return std::nullopt;
    }
    return SystemFont(std::move(*cells));
}

SystemFont SystemFont::BuiltIn() {
    FontCells cells;
    cells.allocate(8, 16);
    // Twelve rows above the baseline leave a descent of 4. The family is not set, and builtIn()
    // recognises this font by its empty family.
    cells.ascent = 12;
    for (int code = 0; code < 256; ++code)
        if (code != ' ' && code != 0xA0)
            DrawBoxGlyph(cells.cell(static_cast<uint8_t>(code)), 8, 16, 12);
    return SystemFont(std::move(cells));
}

namespace {

// Where Debian's fonts-terminus-otb puts the medium face.
const char kDebianTerminusFile[] = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";

SystemFont LoadSystemFont() {
    std::string error;
    // A variable that is set but empty counts as unset. A pattern that fails is reported, and the
    // usual chain follows.
    if (const char *chosen = std::getenv("TAMSA_FONT"); chosen && *chosen) {
        if (auto font = SystemFont::FromPattern(chosen, false, &error)) return std::move(*font);
        std::fprintf(stderr, "tamsa-edit: TAMSA_FONT: %s\n", error.c_str());
    }
    if (auto font = SystemFont::FromBitmapFile(kDebianTerminusFile, "Terminus", 16, nullptr))
        return std::move(*font);
    // The family is required here, since fontconfig's nearest face would otherwise pass for
    // Terminus.
    if (auto font = SystemFont::FromPattern("Terminus:pixelsize=16", true, &error))
        return std::move(*font);
    std::fprintf(stderr, "tamsa-edit: system font: %s; trying monospace\n", error.c_str());
    if (auto font = SystemFont::FromPattern("monospace:pixelsize=16", false, &error))
        return std::move(*font);
    std::fprintf(stderr, "tamsa-edit: system font: %s; text is drawn as boxes\n", error.c_str());
    return SystemFont::BuiltIn();
}

}  // namespace

const SystemFont &SystemFont::Get() {
    static const SystemFont font = LoadSystemFont();
    return font;
}

}  // namespace win
