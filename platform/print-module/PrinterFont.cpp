// SPDX-License-Identifier: MIT
#include "print-module/PrinterFont.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string>

namespace win {
namespace {

// The file and face index of fontconfig's best monospace face.
bool FindMonospaceFile(std::string &file, int &index) {
    if (!FcInit()) return false;
    FcPattern *request = FcNameParse(reinterpret_cast<const FcChar8 *>("monospace"));
    if (!request) return false;
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    FcPattern *found = FcFontMatch(nullptr, request, &result);
    FcPatternDestroy(request);
    if (!found) return false;
    FcChar8 *path = nullptr;
    bool ok = FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch;
    if (ok) file = reinterpret_cast<const char *>(path);
    index = 0;
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    FcPatternDestroy(found);
    return ok;
}

FT_Library library = nullptr;
FT_Face ftFace = nullptr;
const cairo_user_data_key_t kFaceKey{};

}  // namespace

// Kept until the process ends, never torn down: cairo holds the face in
// its caches to the end, and a process may hold two copies of this font
// (a program that links these parts and also loads the module), so that
// resetting cairo's static data from one copy's destructor while the other
// still holds its face breaks cairo's own checks.
const PrinterFont &PrinterFont::Get() {
    static const PrinterFont *const font = new PrinterFont;
    return *font;
}

PrinterFont::PrinterFont() {
    std::string file;
    int index = 0;
    if (!FindMonospaceFile(file, index)) return;
    if (FT_Init_FreeType(&library) != 0) return;
    if (FT_New_Face(library, file.c_str(), index, &ftFace) != 0) return;
    face_ = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    if (cairo_font_face_status(face_) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face_);
        face_ = nullptr;
        return;
    }
    // The face is the cairo face's to release once cairo is done with it.
    cairo_font_face_set_user_data(face_, &kFaceKey, ftFace, [](void *f) {
        FT_Done_Face(static_cast<FT_Face>(f));
    });
    measure();
}

// Chooses the size whose advance is one tenth of an inch (a cell) and
// places the baseline so that the face's ascent and descent sit centred in
// a sixth of an inch.
void PrinterFont::measure() {
    cairo_surface_t *scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t *cr = cairo_create(scratch);
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);  // as a PDF has them
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, 100.0);
    cairo_text_extents_t text;
    cairo_text_extents(cr, "M", &text);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    if (text.x_advance > 0) size_ = 100.0 * kPrinterCharWidth / text.x_advance;
    double scale = size_ / 100.0;
    double ascent = font.ascent * scale, descent = font.descent * scale;
    double slack = std::max(0.0, kPrinterLineHeight - ascent - descent);
    ascent_ = std::clamp(static_cast<int>(std::lround(slack / 2 + ascent)), 1,
                         kPrinterLineHeight - 1);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
}

}  // namespace win
