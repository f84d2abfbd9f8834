// The system font.
//
//   SystemFontLoader  fontconfig lookup or a known file, FreeType size choice,
//                     glyph cache
//   SystemFont::Get   the chain of faces tried for this process
// Drawing text with it: SystemFontDrawing.cpp.
#include "core/text/SystemFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/text/Windows1252.h"

namespace win {
namespace {

constexpr int kDefaultPixelSize = 16;
constexpr int kMaxCell = 128;  // ink rows are kept in bytes; no real face comes near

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

// The characters that have no picture of their own: the C0 controls, DEL and
// the C1 controls that stand for the bytes Windows-1252 leaves undefined.
bool IsControl(uint8_t ansi) {
    uint32_t cp = AnsiToUnicode(ansi);
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
}

// fontconfig's configuration, loaded at the first lookup and released when
// the process ends (so that leak checkers see nothing left behind).
bool FontconfigReady() {
    struct Session {
        bool ready = FcInit() != FcFalse;
        ~Session() {
            if (ready) FcFini();
        }
    };
    static const Session session;
    return session.ready;
}

// An outline box a little inside the cell, standing on the baseline.
void DrawBox(uint8_t *cell, int width, int height, int ascent) {
    int left = width / 8, right = width - 1 - std::max(1, width / 8);
    int top = std::max(0, ascent / 6), bottom = std::min(height - 1, ascent - 1);
    if (right <= left || bottom <= top) return;
    for (int x = left; x <= right; ++x) cell[top * width + x] = cell[bottom * width + x] = 255;
    for (int y = top; y <= bottom; ++y) cell[y * width + left] = cell[y * width + right] = 255;
}

}  // namespace

// Builds a SystemFont from a fontconfig pattern. Each step that fails sets
// the error text and gives up; nothing is left allocated.
class SystemFontLoader {
public:
    std::optional<SystemFont> load(const std::string &pattern, bool requireFamily);
    std::optional<SystemFont> loadBitmapFile(const std::string &file, const std::string &family,
                                             int pixelSize);
    std::string error;

private:
    std::optional<SystemFont> build();
    bool match(const std::string &pattern, bool requireFamily);
    bool openFace();
    bool chooseSize(bool exactStrike);
    bool measure();
    void renderAll(SystemFont &font);
    bool renderGlyph(SystemFont &font, uint8_t ansi, FT_UInt index);

    std::string file_, family_;
    int faceIndex_ = 0, pixelSize_ = kDefaultPixelSize;
    bool antialias_ = true;
    LibraryPtr library_;
    FacePtr face_;
    int cellWidth_ = 0, cellHeight_ = 0, ascent_ = 0, internalLeading_ = 0;
};

bool SystemFontLoader::match(const std::string &pattern, bool requireFamily) {
    if (!FontconfigReady()) {
        error = "fontconfig cannot be initialised";
        return false;
    }
    PatternPtr request(FcNameParse(reinterpret_cast<const FcChar8 *>(pattern.c_str())));
    if (!request) {
        error = "\"" + pattern + "\" is not a font pattern";
        return false;
    }
    FcChar8 *wanted = nullptr;
    std::string wantedFamily;
    if (FcPatternGetString(request.get(), FC_FAMILY, 0, &wanted) == FcResultMatch)
        wantedFamily = reinterpret_cast<const char *>(wanted);
    double size = 0;
    if (FcPatternGetDouble(request.get(), FC_PIXEL_SIZE, 0, &size) != FcResultMatch) {
        size = kDefaultPixelSize;
        FcPatternAddDouble(request.get(), FC_PIXEL_SIZE, size);
    }
    pixelSize_ = std::clamp(static_cast<int>(std::lround(size)), 4, kMaxCell);
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    PatternPtr found(FcFontMatch(nullptr, request.get(), &result));
    FcChar8 *file = nullptr, *family = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) {
        error = "no installed font matches \"" + pattern + "\"";
        return false;
    }
    file_ = reinterpret_cast<const char *>(file);
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &family) == FcResultMatch)
        family_ = reinterpret_cast<const char *>(family);
    if (family_.empty()) family_ = file_;
    if (requireFamily && !wantedFamily.empty() &&
        strcasecmp(wantedFamily.c_str(), family_.c_str()) != 0) {
        error = "the font \"" + wantedFamily + "\" is not installed";
        return false;
    }
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &faceIndex_);
    FcBool antialias = FcTrue;
    if (FcPatternGetBool(found.get(), FC_ANTIALIAS, 0, &antialias) == FcResultMatch)
        antialias_ = antialias != FcFalse;
    return true;
}

bool SystemFontLoader::openFace() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType cannot be initialised";
        return false;
    }
    library_.reset(library);
    FT_Face face = nullptr;
    if (FT_New_Face(library, file_.c_str(), faceIndex_, &face) != 0) {
        error = "cannot open the font file " + file_;
        return false;
    }
    face_.reset(face);
    return true;
}

// A bitmap face offers strikes: the one as high as the pixel size asked for,
// else the nearest. A scalable face is set to the pixel size.
bool SystemFontLoader::chooseSize(bool exactStrike) {
    FT_Face face = face_.get();
    FT_Error failed;
    if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes > 0) {
        int best = 0;
        for (int i = 0; i < face->num_fixed_sizes; ++i) {
            int height = face->available_sizes[i].height;
            int bestHeight = face->available_sizes[best].height;
            if (std::abs(height - pixelSize_) < std::abs(bestHeight - pixelSize_)) best = i;
        }
        if (exactStrike && face->available_sizes[best].height != pixelSize_) {
            error = "the font " + file_ + " has no strike of " + std::to_string(pixelSize_) +
                    " pixels";
            return false;
        }
        failed = FT_Select_Size(face, best);
    } else {
        failed = FT_Set_Pixel_Sizes(face, 0, pixelSize_);
    }
    if (failed) {
        error = "the font " + file_ + " has no usable size";
        return false;
    }
    return true;
}

bool SystemFontLoader::measure() {
    FT_Face face = face_.get();
    const FT_Size_Metrics &m = face->size->metrics;
    ascent_ = static_cast<int>((m.ascender + 63) >> 6);
    int descent = static_cast<int>((-m.descender + 63) >> 6);
    if (ascent_ <= 0) {  // some bitmap faces carry no vertical metrics
        int height = static_cast<int>((m.height + 63) >> 6);
        if (height <= 0) height = m.y_ppem;
        ascent_ = height * 3 / 4;
        descent = height - ascent_;
    }
    cellHeight_ = ascent_ + std::max(0, descent);
    internalLeading_ = std::max(0, cellHeight_ - static_cast<int>(m.y_ppem));
    // The advance of 'M' is the pitch; a fixed-pitch face gives every
    // glyph that advance, and a proportional one is forced into it.
    FT_UInt index = FT_Get_Char_Index(face, 'M');
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0)
        cellWidth_ = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    if (cellWidth_ <= 0) cellWidth_ = static_cast<int>((m.max_advance + 32) >> 6);
    if (cellWidth_ <= 0 || cellWidth_ > kMaxCell || cellHeight_ <= 0 || cellHeight_ > kMaxCell) {
        error = "the font " + file_ + " has unusable metrics";
        return false;
    }
    return true;
}

// Copies one rendered glyph into its cell; false when FreeType gives no
// bitmap in a form the cache takes (the caller draws a box instead).
bool SystemFontLoader::renderGlyph(SystemFont &font, uint8_t ansi, FT_UInt index) {
    FT_Int32 flags = FT_LOAD_RENDER | (antialias_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Glyph(face_.get(), index, flags) != 0) return false;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    uint8_t *cell = font.mutableGlyph(ansi);
    int left = slot->bitmap_left, top = ascent_ - slot->bitmap_top;
    int rows = static_cast<int>(bitmap.rows), width = static_cast<int>(bitmap.width);
    int grays = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int r = 0; r < rows; ++r) {
        int y = top + r;
        if (y < 0 || y >= cellHeight_) continue;
        const unsigned char *src = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
        for (int c = 0; c < width; ++c) {
            int x = left + c;
            if (x < 0 || x >= cellWidth_) continue;
            unsigned value = mono ? ((src[c >> 3] >> (7 - (c & 7))) & 1) * 255
                                  : src[c] * 255u / static_cast<unsigned>(grays);
            cell[y * cellWidth_ + x] = static_cast<uint8_t>(value);
        }
    }
    return true;
}

void SystemFontLoader::renderAll(SystemFont &font) {
    FT_Face face = face_.get();
    for (int code = 0; code < 256; ++code) {
        uint8_t ansi = static_cast<uint8_t>(code);
        // Controls and characters the face lacks show its default glyph.
        FT_UInt index = IsControl(ansi) ? 0 : FT_Get_Char_Index(face, AnsiToUnicode(ansi));
        bool drawn = renderGlyph(font, ansi, index);
        if (index == 0 && drawn) {
            const uint8_t *cell = font.glyph(ansi);
            drawn = std::any_of(cell, cell + cellWidth_ * cellHeight_,
                                [](uint8_t v) { return v != 0; });
        }
        if (!drawn) {
            uint8_t *cell = font.mutableGlyph(ansi);
            std::fill(cell, cell + cellWidth_ * cellHeight_, 0);
            DrawBox(cell, cellWidth_, cellHeight_, ascent_);
        }
    }
}

std::optional<SystemFont> SystemFontLoader::load(const std::string &pattern, bool requireFamily) {
    if (!match(pattern, requireFamily) || !openFace() || !chooseSize(false)) return std::nullopt;
    return build();
}

// What fontconfig would say of a bitmap face is in the file itself: its
// family, and that it is drawn without grey levels.
std::optional<SystemFont> SystemFontLoader::loadBitmapFile(const std::string &file,
                                                          const std::string &family,
                                                          int pixelSize) {
    file_ = file;
    pixelSize_ = pixelSize;
    antialias_ = false;
    if (!openFace()) return std::nullopt;
    const char *found = face_->family_name;
    if (!found || strcasecmp(found, family.c_str()) != 0 || FT_IS_SCALABLE(face_.get())) {
        error = "the font " + file_ + " is not the bitmap face \"" + family + "\"";
        return std::nullopt;
    }
    family_ = found;
    if (!chooseSize(true)) return std::nullopt;
    return build();
}

std::optional<SystemFont> SystemFontLoader::build() {
    if (!measure()) return std::nullopt;
    SystemFont font(cellWidth_, cellHeight_, ascent_, internalLeading_, family_);
    renderAll(font);
    font.findInk();
    return font;
}

SystemFont::SystemFont(int cellWidth, int cellHeight, int ascent, int internalLeading,
                       std::string family)
    : cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      ascent_(ascent),
      internalLeading_(internalLeading),
      family_(std::move(family)),
      coverage_(static_cast<size_t>(256) * cellWidth * cellHeight, 0) {}

void SystemFont::findInk() {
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
        inkTop_[code] = static_cast<uint8_t>(top < bottom ? top : 0);
        inkBottom_[code] = static_cast<uint8_t>(top < bottom ? bottom : 0);
    }
    inkBits_.clear();
    if (!binary_ || cellWidth_ > 64) return;
    inkBits_.assign(static_cast<size_t>(256) * cellHeight_, 0);
    for (int code = 0; code < 256; ++code) {
        const uint8_t *cell = glyph(static_cast<uint8_t>(code));
        for (int y = 0; y < cellHeight_; ++y) {
            uint64_t bits = 0;
            for (int x = 0; x < cellWidth_; ++x)
                if (cell[y * cellWidth_ + x]) bits |= uint64_t(1) << x;
            inkBits_[static_cast<size_t>(code) * cellHeight_ + y] = bits;
        }
    }
}

std::optional<SystemFont> SystemFont::FromPattern(const std::string &pattern, bool requireFamily,
                                                  std::string *error) {
    SystemFontLoader loader;
    std::optional<SystemFont> font = loader.load(pattern, requireFamily);
    if (!font && error) *error = loader.error;
    return font;
}

std::optional<SystemFont> SystemFont::FromBitmapFile(const std::string &file,
                                                    const std::string &family, int pixelSize,
                                                    std::string *error) {
    SystemFontLoader loader;
    std::optional<SystemFont> font = loader.loadBitmapFile(file, family, pixelSize);
    if (!font && error) *error = loader.error;
    return font;
}

SystemFont SystemFont::BuiltIn() {
    SystemFont font(8, 16, 12, 0, "");
    for (int code = 0; code < 256; ++code)
        if (code != ' ' && code != 0xA0)
            DrawBox(font.mutableGlyph(static_cast<uint8_t>(code)), 8, 16, 12);
    font.findInk();
    return font;
}

namespace {

// Where Debian's fonts-terminus-otb puts the medium face.
const char kDebianTerminusFile[] = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";

SystemFont LoadSystemFont() {
    std::string error;
    if (const char *chosen = std::getenv("TAMSA_FONT"); chosen && *chosen) {
        if (auto font = SystemFont::FromPattern(chosen, false, &error)) return std::move(*font);
        std::fprintf(stderr, "tamsa-edit: TAMSA_FONT: %s\n", error.c_str());
    }
    if (auto font = SystemFont::FromBitmapFile(kDebianTerminusFile, "Terminus", 16, nullptr))
        return std::move(*font);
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
