// SPDX-License-Identifier: MIT
// libpng is opened when the first PNG is written, not linked: the desktop
// program carries this backend too, and a session that writes no PNG (every
// one on the desktop) need not map libpng and zlib at its start.
#include "headless/Png.h"

#include <dlfcn.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace win {
namespace {

// The libpng calls the writer makes, from the library of the version built
// against.
struct PngLibrary {
    decltype(&png_create_write_struct) createWrite = nullptr;
    decltype(&png_create_info_struct) createInfo = nullptr;
    decltype(&png_set_longjmp_fn) setLongjmp = nullptr;  // what png_jmpbuf calls
    decltype(&png_destroy_write_struct) destroyWrite = nullptr;
    decltype(&png_init_io) initIo = nullptr;
    decltype(&png_set_IHDR) setHeader = nullptr;
    decltype(&png_write_info) writeInfo = nullptr;
    decltype(&png_write_row) writeRow = nullptr;
    decltype(&png_write_end) writeEnd = nullptr;
    bool ready = false;
};

template <typename Function>
bool Bind(void *library, const char *name, Function *function) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}

// Opened once and kept until the process ends; "ready" false when the
// library or one of its calls is missing (the message says so once).
const PngLibrary &Png() {
    static const PngLibrary png = [] {
        PngLibrary p;
        const std::string number = std::to_string(PNG_LIBPNG_VER_DLLNUM);
        const std::string name = "libpng" + number + ".so." + number;
        void *library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        p.ready = library && Bind(library, "png_create_write_struct", &p.createWrite) &&
                  Bind(library, "png_create_info_struct", &p.createInfo) &&
                  Bind(library, "png_set_longjmp_fn", &p.setLongjmp) &&
                  Bind(library, "png_destroy_write_struct", &p.destroyWrite) &&
                  Bind(library, "png_init_io", &p.initIo) &&
                  Bind(library, "png_set_IHDR", &p.setHeader) &&
                  Bind(library, "png_write_info", &p.writeInfo) &&
                  Bind(library, "png_write_row", &p.writeRow) &&
                  Bind(library, "png_write_end", &p.writeEnd);
        if (!p.ready) std::fprintf(stderr, "tamsa-edit: no PNG is written: %s\n", dlerror());
        return p;
    }();
    return png;
}

}  // namespace

bool SavePng(const Framebuffer &fb, const std::string &path) {
    const PngLibrary &lib = Png();
    if (!lib.ready) return false;
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = lib.createWrite(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? lib.createInfo(png) : nullptr;
    if (!png || !info || setjmp(*lib.setLongjmp(png, longjmp, sizeof(jmp_buf)))) {
        lib.destroyWrite(&png, &info);
        std::fclose(f);
        return false;
    }
    lib.initIo(png, f);
    lib.setHeader(png, info, fb.width(), fb.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                  PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    lib.writeInfo(png, info);
    std::vector<png_byte> row(static_cast<size_t>(fb.width()) * 3);
    for (int y = 0; y < fb.height(); ++y) {
        const uint32_t *src = fb.row(y);
        for (int x = 0; x < fb.width(); ++x) {
            row[x * 3] = static_cast<png_byte>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(src[x]);
        }
        lib.writeRow(png, row.data());
    }
    lib.writeEnd(png, nullptr);
    lib.destroyWrite(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace win
