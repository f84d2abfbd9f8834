// SPDX-License-Identifier: MIT
// The desktop backend's present path beside a bare SDL2 window doing the
// same in the same run: a row of text changed (a typed character: the rest
// of its row and the position display), and the whole 1280 x 800 window.
// Each present changes the pixels it hands over: the backend's side
// composes them from a window's surface, as the screen does, straight into
// the memory the backend lends at scale 1 (or, in the Copied case, into a
// frame of its own that present copies); the bare window fills them in.
//
// Under X (DISPLAY set, e.g. an Xvfb) the frames go to the server as they
// do on a desktop; without a display SDL's offscreen driver is used, which
// shows the backend's own copying only.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/gdi/Framebuffer.h"
#include "sdl/SdlBackend.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800, kRowHeight = 16;
const win::PixelRect kTypedRow{0, 160, kWidth, 160 + kRowHeight};
const win::PixelRect kPositionDisplay{kWidth - 120, kHeight - 16, kWidth, kHeight};

void ChooseDriver() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("TAMSA_SCALE", "1", 1);
}

// The screen's part: the changed rectangles composed from a top-level
// window's surface (white or black, in turn) into the frame.
struct WindowSurfaces {
    win::Framebuffer white{kWidth, kHeight, 0xFFFFFF}, black{kWidth, kHeight, 0};
    void compose(win::Framebuffer &frame, const std::vector<win::PixelRect> &changed, bool toWhite) {
        for (const win::PixelRect &r : changed) frame.blit(toWhite ? white : black, r, r.left, r.top);
    }
};

// Composes where the screen would: into the memory the backend lends (the
// window surface at scale 1), or, when `copied`, into a frame of its own
// that present copies (the path of scale 2 and 3).
void PresentThroughBackend(benchmark::State &state, const std::vector<win::PixelRect> &changed,
                           bool copied = false) {
    ChooseDriver();
    win::SdlBackend backend;
    int width = 0, height = 0;
    backend.openScreen(kWidth, kHeight, &width, &height);
    WindowSurfaces surfaces;
    win::Framebuffer own(width, height), lent;
    bool fresh = false;
    auto frame = [&]() -> win::Framebuffer & {
        return !copied && backend.frameMemory(width, height, &lent, &fresh) ? lent : own;
    };
    surfaces.compose(frame(), {{0, 0, width, height}}, true);
    backend.present(frame(), {{0, 0, width, height}});
    bool toWhite = true;
    for (auto _ : state) {
        toWhite = !toWhite;
        win::Framebuffer &screen = frame();
        surfaces.compose(screen, changed, toWhite);
        backend.present(screen, changed);
    }
}

// A bare SDL2 window: the same pixels written into its surface and the same
// rectangles handed to SDL.
void PresentBare(benchmark::State &state, const std::vector<win::PixelRect> &changed) {
    ChooseDriver();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window *window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          kWidth, kHeight, 0);
    SDL_Surface *surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        state.SkipWithError(SDL_GetError());
        SDL_Quit();
        return;
    }
    std::vector<SDL_Rect> rects;
    for (const win::PixelRect &r : changed) rects.push_back({r.left, r.top, r.width(), r.height()});
    SDL_FillRect(surface, nullptr, 0xFFFFFF);
    SDL_UpdateWindowSurface(window);
    uint32_t color = 0;
    for (auto _ : state) {
        color ^= 0x00FFFFFF;
        for (const SDL_Rect &r : rects) SDL_FillRect(surface, &r, color);
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

void BM_Backend_TypedCharacter(benchmark::State &state) {
    PresentThroughBackend(state, {kTypedRow, kPositionDisplay});
}
BENCHMARK(BM_Backend_TypedCharacter)->Unit(benchmark::kMicrosecond);

void BM_BareSdl_TypedCharacter(benchmark::State &state) {
    PresentBare(state, {kTypedRow, kPositionDisplay});
}
BENCHMARK(BM_BareSdl_TypedCharacter)->Unit(benchmark::kMicrosecond);

void BM_Backend_WholeWindow(benchmark::State &state) {
    PresentThroughBackend(state, {{0, 0, kWidth, kHeight}});
}
BENCHMARK(BM_Backend_WholeWindow)->Unit(benchmark::kMicrosecond);

void BM_Backend_WholeWindow_Copied(benchmark::State &state) {
    PresentThroughBackend(state, {{0, 0, kWidth, kHeight}}, true);
}
BENCHMARK(BM_Backend_WholeWindow_Copied)->Unit(benchmark::kMicrosecond);

void BM_BareSdl_WholeWindow(benchmark::State &state) {
    PresentBare(state, {{0, 0, kWidth, kHeight}});
}
BENCHMARK(BM_BareSdl_WholeWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
