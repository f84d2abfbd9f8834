// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/text/FontCells.h"
#include "core/text/SystemFont.h"

namespace win {
namespace {

constexpr uint32_t kFg = 0x112233, kBg = 0xAABBCC, kUnder = 0x5A5A5A;

bool SameCell(const SystemFont &font, uint8_t a, uint8_t b) {
    size_t n = static_cast<size_t>(font.cellWidth()) * font.cellHeight();
    return std::memcmp(font.glyph(a), font.glyph(b), n) == 0;
}

const SystemFont &Terminus() {
    static const SystemFont font = [] {
        std::string error;
        auto loaded = SystemFont::FromPattern("Terminus:pixelsize=16", true, &error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : SystemFont::BuiltIn();
    }();
    return font;
}

TEST(SystemFont, ProcessFontIsTerminusEightBySixteen) {
    if (std::getenv("TAMSA_FONT")) GTEST_SKIP() << "TAMSA_FONT chooses another face";
    const SystemFont &font = SystemFont::Get();
    EXPECT_EQ(font.family(), "Terminus");
    EXPECT_EQ(font.cellWidth(), 8);
    EXPECT_EQ(font.cellHeight(), 16);
    EXPECT_EQ(font.ascent(), 12);
    EXPECT_EQ(font.descent(), 4);
    EXPECT_EQ(font.ascent() + font.descent(), font.cellHeight());
}

// The process finds its face without fontconfig when the file is where
// Debian installs it; the glyphs must be those fontconfig's match gives.
TEST(SystemFont, FaceReadFromItsFileIsTheOneFontconfigMatches) {
    const char *file = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";
    std::string error;
    auto direct = SystemFont::FromBitmapFile(file, "Terminus", 16, &error);
    if (!direct && access(file, R_OK) != 0) GTEST_SKIP() << "no " << file << " here";
    ASSERT_TRUE(direct) << error;
    const SystemFont &matched = Terminus();
    EXPECT_EQ(direct->family(), matched.family());
    ASSERT_EQ(direct->cellWidth(), matched.cellWidth());
    ASSERT_EQ(direct->cellHeight(), matched.cellHeight());
    EXPECT_EQ(direct->ascent(), matched.ascent());
    EXPECT_EQ(direct->internalLeading(), matched.internalLeading());
    const size_t cell = static_cast<size_t>(matched.cellWidth()) * matched.cellHeight();
    for (int code = 0; code < 256; ++code) {
        const uint8_t ansi = static_cast<uint8_t>(code);
        EXPECT_EQ(std::memcmp(direct->glyph(ansi), matched.glyph(ansi), cell), 0) << code;
    }

    EXPECT_FALSE(SystemFont::FromBitmapFile(file, "Fixed", 16, &error));
    EXPECT_NE(error.find("not the bitmap face"), std::string::npos) << error;
    EXPECT_FALSE(SystemFont::FromBitmapFile(file, "Terminus", 17, &error));
    EXPECT_NE(error.find("no strike of 17"), std::string::npos) << error;
    EXPECT_FALSE(SystemFont::FromBitmapFile("/nonexistent/face.otb", "Terminus", 16, &error));
}

TEST(SystemFont, EveryPrintableByteHasItsOwnGlyph) {
    const SystemFont &font = Terminus();
    EXPECT_FALSE(font.hasInk(' '));
    EXPECT_FALSE(font.hasInk(0xA0));  // no-break space
    const uint8_t defaultGlyph = 0x01;
    ASSERT_TRUE(font.hasInk(defaultGlyph));
    for (int code = 0x21; code <= 0xFF; ++code) {
        if (code == 0xA0) continue;
        bool control = code == 0x7F || code == 0x81 || code == 0x8D || code == 0x8F ||
                       code == 0x90 || code == 0x9D;
        EXPECT_TRUE(font.hasInk(static_cast<uint8_t>(code))) << std::hex << code;
        EXPECT_EQ(SameCell(font, static_cast<uint8_t>(code), defaultGlyph), control)
            << std::hex << code;
    }
    // Distinct letters, and the high half mapped through the ANSI set.
    EXPECT_FALSE(SameCell(font, 'A', 'B'));
    EXPECT_FALSE(SameCell(font, 0x80, 'E'));  // euro sign
    EXPECT_FALSE(SameCell(font, 0xE9, 'e'));  // e acute
    EXPECT_TRUE(SameCell(font, 0x00, 0x1F));  // controls share the default glyph
}

TEST(SystemFont, InkStaysWithinAscentAndDescent) {
    const SystemFont &font = Terminus();
    // 'A' sits on the baseline: ink just above it, none below.
    const uint8_t *a = font.glyph('A');
    auto rowInk = [&](const uint8_t *cell, int y) {
        for (int x = 0; x < font.cellWidth(); ++x)
            if (cell[y * font.cellWidth() + x]) return true;
        return false;
    };
    EXPECT_TRUE(rowInk(a, font.ascent() - 1));
    for (int y = font.ascent(); y < font.cellHeight(); ++y) EXPECT_FALSE(rowInk(a, y)) << y;
    // 'g' descends below it.
    EXPECT_TRUE(rowInk(font.glyph('g'), font.ascent() + 1));
}

// Draws into a framebuffer filled with kUnder and checks every pixel against
// the glyph coverage (a 1-bit face: coverage is 0 or 255).
void ExpectDrawn(const SystemFont &font, const Framebuffer &fb, int x0, int y0, const char *text,
                 int count, bool opaque, const PixelRect &clip) {
    for (int y = 0; y < fb.height(); ++y) {
        for (int x = 0; x < fb.width(); ++x) {
            uint32_t want = kUnder;
            int cell = x >= x0 ? (x - x0) / font.cellWidth() : -1;
            if (clip.contains(x, y) && cell >= 0 && cell < count && y >= y0 &&
                y < y0 + font.cellHeight()) {
                uint8_t c = font.glyph(static_cast<uint8_t>(
                    text[cell]))[(y - y0) * font.cellWidth() + (x - x0) % font.cellWidth()];
                want = c ? kFg : opaque ? kBg : kUnder;
            }
            ASSERT_EQ(fb.pixel(x, y), want) << "at " << x << "," << y;
        }
    }
}

TEST(SystemFont, DrawTextPaintsCellsInsideTheClipOnly) {
    const SystemFont &font = Terminus();
    struct Case {
        int x, y;
        PixelRect clip;
        bool opaque;
    } cases[] = {
        {2, 3, {0, 0, 40, 24}, true},      // whole text, room around it
        {2, 3, {5, 6, 19, 12}, true},      // clip cuts through cells and rows
        {-5, -7, {0, 0, 40, 24}, true},    // starts above and left of the framebuffer
        {30, 10, {0, 0, 100, 100}, true},  // runs off the right and bottom edges
        {2, 3, {5, 6, 19, 12}, false},     // transparent: only ink changes pixels
        {-9, 2, {0, 0, 40, 24}, false},
        {44, 2, {0, 0, 40, 24}, true},  // wholly right of the framebuffer
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " opaque " << c.opaque);
        Framebuffer fb(40, 24, kUnder);
        font.DrawText(fb, c.x, c.y, "Ag\x80#", 4, kFg, kBg, c.opaque, c.clip);
        ExpectDrawn(font, fb, c.x, c.y, "Ag\x80#", 4, c.opaque, c.clip.intersect(fb.bounds()));
    }
}

// Every byte's glyph, in faces whose cells are written eight pixels a step
// (8 and 16 wide) and one that is not (12 wide), cut at odd columns.
TEST(SystemFont, DrawTextDrawsEveryGlyphAsItsBits) {
    char text[256];
    for (int code = 0; code < 256; ++code) text[code] = static_cast<char>(code);
    for (int size : {16, 24, 32}) {
        std::string error;
        auto font = SystemFont::FromPattern("Terminus:pixelsize=" + std::to_string(size), true,
                                            &error);
        ASSERT_TRUE(font) << error;
        const int width = 256 * font->cellWidth() + 6, height = font->cellHeight() + 4;
        const PixelRect clips[] = {{0, 0, width, height}, {7, 3, width - 5, height - 3}};
        for (const PixelRect &clip : clips) {
            for (bool opaque : {true, false}) {
                SCOPED_TRACE(testing::Message() << "size " << size << " clip " << clip.left
                                                << " opaque " << opaque);
                Framebuffer fb(width, height, kUnder);
                font->DrawText(fb, 3, 2, text, 256, kFg, kBg, opaque, clip);
                ExpectDrawn(*font, fb, 3, 2, text, 256, opaque, clip);
            }
        }
    }
}

TEST(SystemFont, DrawTextBlendsPartialCoverage) {
    // A scalable face, anti-aliased: partial coverage mixes fg with what lies below.
    std::string error;
    auto font = SystemFont::FromPattern("monospace:pixelsize=16:antialias=true", false, &error);
    ASSERT_TRUE(font) << error;
    Framebuffer fb(font->cellWidth(), font->cellHeight(), 0x000000);
    font->DrawText(fb, 0, 0, "@", 1, 0xFFFFFF, 0, false, fb.bounds());
    const uint8_t *cell = font->glyph('@');
    int partial = 0;
    for (int i = 0; i < font->cellWidth() * font->cellHeight(); ++i) {
        uint32_t p = fb.pixels()[i];
        EXPECT_EQ(p, 0x010101u * cell[i]) << i;
        if (cell[i] != 0 && cell[i] != 255) ++partial;
    }
    if (partial == 0) GTEST_SKIP() << font->family() << " renders without grey levels";
}

TEST(SystemFont, MissingFamilyIsReportedAndBuiltInFontDrawsBoxes) {
    std::string error;
    EXPECT_FALSE(SystemFont::FromPattern("No Such Face Tamsa:pixelsize=16", true, &error));
    EXPECT_NE(error.find("No Such Face Tamsa"), std::string::npos) << error;

    SystemFont boxes = SystemFont::BuiltIn();
    EXPECT_TRUE(boxes.builtIn());
    EXPECT_EQ(boxes.cellWidth(), 8);
    EXPECT_EQ(boxes.cellHeight(), 16);
    EXPECT_FALSE(boxes.hasInk(' '));
    EXPECT_TRUE(boxes.hasInk('A'));
    EXPECT_TRUE(boxes.hasInk(0xFF));
}

// A damaged face file that still parses can draw every letter blank (or
// the face fontconfig then finds draws boxes): it is refused with a reason
// like a missing one, so that the start goes on to another face.
TEST(SystemFont, AFaceThatDrawsNoReadableLettersIsRefused) {
    const char *file = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";
    std::ifstream in(file, std::ios::binary);
    if (!in) GTEST_SKIP() << "no " << file << " here";
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // The bitmaps (the EBDT table, after its 4-byte version) all cleared.
    auto at = [&](size_t i, int n) {
        uint32_t v = 0;
        for (int k = 0; k < n; ++k) v = v << 8 | static_cast<uint8_t>(bytes[i + k]);
        return v;
    };
    bool cleared = false;
    for (uint32_t t = 0, tables = at(4, 2); t < tables; ++t) {
        const size_t entry = 12 + 16 * t;
        if (std::string(&bytes[entry], 4) != "EBDT") continue;
        const size_t offset = at(entry + 8, 4), length = at(entry + 12, 4);
        ASSERT_LE(offset + length, bytes.size());
        std::fill(bytes.begin() + static_cast<long>(offset) + 4,
                  bytes.begin() + static_cast<long>(offset + length), 0);
        cleared = true;
    }
    ASSERT_TRUE(cleared);
    char directory[] = "/tmp/tamsa-blankface-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string blank = std::string(directory) + "/blank.otb";
    std::ofstream(blank, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::string error;
    EXPECT_FALSE(SystemFont::FromBitmapFile(blank, "Terminus", 16, &error));
    EXPECT_NE(error.find("draws no readable letters"), std::string::npos) << error;
    EXPECT_NE(error.find(blank), std::string::npos) << error;
    unlink(blank.c_str());
    rmdir(directory);

    // Blank letters, and letters all of one picture, are refused; the real
    // file is taken.
    FontCells cells;
    ASSERT_TRUE(cells.allocate(8, 16));
    EXPECT_FALSE(DrawsReadableText(cells));
    for (int code = 0; code < 256; ++code)
        DrawBoxGlyph(cells.cell(static_cast<uint8_t>(code)), 8, 16, 12);
    EXPECT_FALSE(DrawsReadableText(cells));
    EXPECT_TRUE(SystemFont::FromBitmapFile(file, "Terminus", 16, &error)) << error;
}

}  // namespace
}  // namespace win
