// SPDX-License-Identifier: MIT
// A fontconfig face rendered through FreeType.
//
//   FontconfigReady   fontconfig's configuration, once per process
//   FaceLoader        the match, the face, its size, the cell, the 256 glyphs
#include "font-module/FontconfigFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/files/BoundedFile.h"
#include "core/text/Windows1252.h"

namespace win {
namespace {

constexpr int kDefaultPixelSize = 16;
// Larger than any font file (collections of outlines included).
constexpr long long kMaxFontFileBytes = 1024LL * 1024 * 1024;

struct PatternDeleter {
    void operator()(FcPattern *p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct LibraryDeleter {
    void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceDeleter {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using LibraryPtr = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// fontconfig's configuration, loaded at the first lookup and released when
// the process ends (so that leak checkers see nothing left behind).
bool FontconfigReady() {
    struct Session {
        bool ready = FcInit() != FcFalse;
        // Runs at process exit, and calls FcFini only to match an FcInit that succeeded.
        ~Session() {
            if (ready) FcFini();
        }
    };
    static const Session session;
    return session.ready;
}

// Each step that fails sets the error text and gives up; nothing is left
// allocated.
class FaceLoader {
public:
    bool load(const std::string &pattern, bool requireFamily, FontCells *cells);
    // Has a meaning only after load() has returned false.
    std::string error;

private:
    bool match(const std::string &pattern, bool requireFamily);
    bool openFace();
    bool chooseSize();
    bool measure(FontCells *cells);
    void renderAll(FontCells *cells);
    bool renderGlyph(FontCells *cells, uint8_t ansi, FT_UInt index);

    std::string file_, family_;
    int faceIndex_ = 0, pixelSize_ = kDefaultPixelSize;
    bool antialias_ = true;
    // Must stay declared before face_: members are destroyed in reverse order, and
    // FT_Done_FreeType also frees the library's faces, so the face has to be released first.
    LibraryPtr library_;
    FacePtr face_;
};

bool FaceLoader::match(const std::string &pattern, bool requireFamily) {
    if (!FontconfigReady()) {
        error = "fontconfig cannot be initialised";
        return false;
    }
    PatternPtr request(FcNameParse(reinterpret_cast<const FcChar8 *>(pattern.c_str())));
    if (!request) {
        error = "\"" + pattern + "\" is not a font pattern";
        return false;
    }
    // The family is read and copied before the substitutions below, which add further families
    // from the configuration to the request.
    FcChar8 *wanted = nullptr;
    std::string wantedFamily;
    if (FcPatternGetString(request.get(), FC_FAMILY, 0, &wanted) == FcResultMatch)
        wantedFamily = reinterpret_cast<const char *>(wanted);
    double size = 0;
    // A pattern that gives only a point size counts as naming none. Adding the default here keeps
    // FcDefaultSubstitute from working out a pixel size of its own.
    if (FcPatternGetDouble(request.get(), FC_PIXEL_SIZE, 0, &size) != FcResultMatch) {
        size = kDefaultPixelSize;
        FcPatternAddDouble(request.get(), FC_PIXEL_SIZE, size);
    }
    // The size comes from the request, not from the font found, and is rounded and then limited:
    // 15.5 becomes 16, and 2 becomes 4.
    pixelSize_ = std::clamp(static_cast<int>(std::lround(size)), 4, kMaxFontCell);
    // FcFontMatch expects both substitutions to have been made, the configuration's first and the
    // defaults after it.
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    PatternPtr found(FcFontMatch(nullptr, request.get(), &result));
    FcChar8 *file = nullptr, *family = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) {
        error = "no installed font matches \"" + pattern + "\"";
        return false;
    }
    // The strings belong to the found pattern, which is freed on return, so they are copied.
    file_ = reinterpret_cast<const char *>(file);
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &family) == FcResultMatch)
        family_ = reinterpret_cast<const char *>(family);
    if (family_.empty()) family_ = file_;
    // Compares the first family name on each side without regard to case; a pattern without a
    // family passes. A generic name such as "monospace" normally fails here, since the match
    // carries the real font's family.
    if (requireFamily && !wantedFamily.empty() &&
        strcasecmp(wantedFamily.c_str(), family_.c_str()) != 0) {
        error = "the font \"" + wantedFamily + "\" is not installed";
        return false;
    }
    // One file can hold several faces. Without an index in the match, faceIndex_ stays 0, the
    // first face.
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &faceIndex_);
    FcBool antialias = FcTrue;
    if (FcPatternGetBool(found.get(), FC_ANTIALIAS, 0, &antialias) == FcResultMatch)
        antialias_ = antialias != FcFalse;
    return true;
}

bool FaceLoader::openFace() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType cannot be initialised";
        return false;
    }
    library_.reset(library);
    // FreeType opens the file by its name and would wait on a FIFO or read
    // a device without end: it is given the regular file opened here,
    // through the name of this descriptor.
    UniqueFd fd;
    const char *why = nullptr;
    if (OpenBoundedFile(file_, kMaxFontFileBytes, fd, why) != BoundedOpen::Opened) {
        error = "cannot open the font file " + file_ + (why ? std::string(" (") + why + ")" : "");
        return false;
    }
    std::string opened = "/proc/self/fd/" + std::to_string(fd.get());
    FT_Face face = nullptr;
    // Without /proc, the name checked a moment ago.
    if (FT_New_Face(library, opened.c_str(), faceIndex_, &face) != 0 &&
        FT_New_Face(library, file_.c_str(), faceIndex_, &face) != 0) {
        error = "cannot open the font file " + file_;
        return false;
    }
    face_.reset(face);
    return true;
}

// A bitmap face offers strikes: the one as high as the pixel size asked for,
// else the nearest. A scalable face is set to the pixel size.
bool FaceLoader::chooseSize() {
    FT_Face face = face_.get();
    FT_Error failed;
    if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes > 0) {
        int best = 0;
        for (int i = 0; i < face->num_fixed_sizes; ++i) {
            int height = face->available_sizes[i].height;
            int bestHeight = face->available_sizes[best].height;
            // Only a strictly nearer strike replaces the best one, so the earlier wins a tie: for
            // 16 pixels, with strikes of 14 and 18 in that order, 14 stays.
            if (std::abs(height - pixelSize_) < std::abs(bestHeight - pixelSize_)) best = i;
        }
        failed = FT_Select_Size(face, best);
    } else {
        // A width of 0 tells FreeType to use the height for both.
        failed = FT_Set_Pixel_Sizes(face, 0, pixelSize_);
    }
    if (failed) {
        error = "the font " + file_ + " has no usable size";
        return false;
    }
    return true;
}

bool FaceLoader::measure(FontCells *cells) {
    FT_Face face = face_.get();
    const FT_Size_Metrics &m = face->size->metrics;
    // FreeType's metrics are in 64ths of a pixel. Adding 63 rounds up so that no row is lost: an
    // ascender of 976 (15.25 pixels) becomes 16. The descender is negative below the baseline, so
    // -200 becomes 4.
    int ascent = static_cast<int>((m.ascender + 63) >> 6);
    int descent = static_cast<int>((-m.descender + 63) >> 6);
    if (ascent <= 0) {  // some bitmap faces carry no vertical metrics
        int height = static_cast<int>((m.height + 63) >> 6);
        if (height <= 0) height = m.y_ppem;
        // Three quarters of the height go above the baseline: 16 rows split into 12 and 4.
        ascent = height * 3 / 4;
        descent = height - ascent;
    }
    // The advance of 'M' is the pitch; a fixed-pitch face gives every
    // glyph that advance, and a proportional one is forced into it.
    int width = 0;
    // Index 0 means that the face has no 'M'; the width then comes from the largest advance. Both
    // are rounded to the nearest pixel by adding 32.
    FT_UInt index = FT_Get_Char_Index(face, 'M');
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0)
        width = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    if (width <= 0) width = static_cast<int>((m.max_advance + 32) >> 6);
    if (!cells->allocate(width, ascent + std::max(0, descent))) {
        error = "the font " + file_ + " has unusable metrics";
        return false;
    }
    cells->ascent = ascent;
    // The rows of the cell beyond the nominal size: a cell 20 high at 16 pixels per em has 4.
    cells->internalLeading = std::max(0, cells->cellHeight - static_cast<int>(m.y_ppem));
    cells->family = family_;
    return true;
}

// Copies one rendered glyph into its cell; false when FreeType gives no
// bitmap in a form the cache takes (the caller draws a box instead).
bool FaceLoader::renderGlyph(FontCells *cells, uint8_t ansi, FT_UInt index) {
    FT_Int32 flags = FT_LOAD_RENDER | (antialias_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Glyph(face_.get(), index, flags) != 0) return false;
    // The slot belongs to the face and is overwritten by the next load, so the pixels are copied
    // out before this method returns.
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    // Goes by the bitmap received, not by antialias_: a bitmap face can give one bit per pixel
    // even when smoothing is on.
    bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    uint8_t *cell = cells->cell(ansi);
    const int width = cells->cellWidth, height = cells->cellHeight;
    // bitmap_top counts upwards from the baseline while cell rows count downwards from the top.
    // With an ascent of 12 and a bitmap_top of 10, the glyph starts in row 2.
    int left = slot->bitmap_left, top = cells->ascent - slot->bitmap_top;
    int rows = static_cast<int>(bitmap.rows), columns = static_cast<int>(bitmap.width);
    // Scales the bitmap's own range to 0..255: with 16 grays the divisor is 15, so the value 15
    // becomes 255.
    int grays = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int r = 0; r < rows; ++r) {
        int y = top + r;
        // Rows and columns outside the cell are cut off, so a glyph too large for it cannot write
        // into its neighbours.
        if (y < 0 || y >= height) continue;
        const unsigned char *src = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
        for (int c = 0; c < columns; ++c) {
            int x = left + c;
            if (x < 0 || x >= width) continue;
            // One-bit rows hold the leftmost pixel in the highest bit: column 10 is bit 5 of byte
            // 1.
            unsigned value = mono ? ((src[c >> 3] >> (7 - (c & 7))) & 1) * 255
                                  : src[c] * 255u / static_cast<unsigned>(grays);
            cell[y * width + x] = static_cast<uint8_t>(value);
        }
    }
    return true;
}

void FaceLoader::renderAll(FontCells *cells) {
    FT_Face face = face_.get();
    const int width = cells->cellWidth, height = cells->cellHeight;
    for (int code = 0; code < 256; ++code) {
        uint8_t ansi = static_cast<uint8_t>(code);
        // Controls and characters the face lacks show its default glyph.
        FT_UInt index = HasNoPicture(ansi) ? 0 : FT_Get_Char_Index(face, AnsiToUnicode(ansi));
        bool drawn = renderGlyph(cells, ansi, index);
        // Only the default glyph is tested for ink. A character the face does have, such as the
        // space, may rightly be blank and stays so.
        if (index == 0 && drawn) drawn = CellHasInk(cells->cell(ansi), width, height);
        if (!drawn) {
            uint8_t *cell = cells->cell(ansi);
            // Clears whatever was there before the box is drawn.
            std::fill(cell, cell + width * height, 0);
            DrawBoxGlyph(cell, width, height, cells->ascent);
        }
    }
}

bool FaceLoader::load(const std::string &pattern, bool requireFamily, FontCells *cells) {
    // The order is fixed: match() finds the file, face index and pixel size, openFace() and
    // chooseSize() apply them, and measure() allocates the cells that renderAll() fills. The first
    // failure stops the chain and leaves its text in error.
    if (!match(pattern, requireFamily) || !openFace() || !chooseSize() || !measure(cells))
        return false;
    renderAll(cells);
    return true;
}

}  // namespace

bool RenderFontconfigFace(const std::string &pattern, bool requireFamily, FontCells *cells,
                          std::string *error) {
    FaceLoader loader;
    if (loader.load(pattern, requireFamily, cells)) return true;
    if (error) *error = loader.error;
    return false;
}

}  // namespace win
