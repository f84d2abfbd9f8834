// SPDX-License-Identifier: MIT
// The floor for the input benchmark: a bare SDL2 program that opens a
// window of the size it is given (by default the editor's, 657 x 436) with
// a software surface, as the editor does, and answers every key press:
//   bare_sdl_keys row [WIDTH HEIGHT]   draws a row of glyphs across the top
//                                      and presents that row
//   bare_sdl_keys page [WIDTH HEIGHT]  fills the whole window and presents it
// Each answer changes the pixels it presents (two glyphs, two colours in
// turn). It runs until it is ended.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kCellWidth = 8, kCellHeight = 16;

// Two 8 x 16 glyphs, a byte a pixel row, the high bit leftmost.
constexpr unsigned char kGlyphs[2][kCellHeight] = {
    {0, 0, 0, 0, 0, 0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6, 0xC6, 0, 0, 0, 0},  // x
    {0, 0, 0, 0, 0, 0x7C, 0x06, 0x7E, 0xC6, 0xC6, 0xC6, 0x7E, 0, 0, 0, 0},  // a
};

// The top row of cells in one glyph, black on white; the row presented.
SDL_Rect DrawGlyphRow(SDL_Surface *surface, int which) {
    const Uint32 ink = SDL_MapRGB(surface->format, 0, 0, 0);
    const Uint32 paper = SDL_MapRGB(surface->format, 255, 255, 255);
    const int height = surface->h < kCellHeight ? surface->h : kCellHeight;
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(surface->pixels) +
                                               y * surface->pitch);
        const unsigned char bits = kGlyphs[which][y];
        for (int x = 0; x < surface->w; ++x)
            row[x] = (bits << (x % kCellWidth)) & 0x80 ? ink : paper;
    }
    return SDL_Rect{0, 0, surface->w, height};
}

}  // namespace

int main(int argc, char **argv) {
    const bool page = argc > 1 && std::strcmp(argv[1], "page") == 0;
    const int width = argc > 3 ? std::atoi(argv[2]) : 657;
    const int height = argc > 3 ? std::atoi(argv[3]) : 436;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window *window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          width, height, SDL_WINDOW_RESIZABLE);
    SDL_Surface *surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    SDL_UpdateWindowSurface(window);
    int presses = 0;
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type != SDL_KEYDOWN) continue;
        ++presses;
        if (page) {
            const Uint8 level = presses % 2 ? 0 : 255;
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, level, level, level));
            SDL_UpdateWindowSurface(window);
        } else {
            SDL_Rect row = DrawGlyphRow(surface, presses % 2);
            SDL_UpdateWindowSurfaceRects(window, &row, 1);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
