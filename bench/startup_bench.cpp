// SPDX-License-Identifier: MIT
// What the program spends before its first frame and on a text repaint:
// loading the system font (through fontconfig and FreeType, or from its
// file, and the 256-glyph cache), drawing text cells with it (one 80-character line, and a screen
// of 80 x 25 cells), and the whole program on the headless screen from
// WinMain to its first wait for input and out again through the close
// button.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/gdi/Framebuffer.h"
#include "core/text/SystemFont.h"
#include "OwnSettings.h"
#include "headless/Headless.h"
#include "win/win.h"

namespace {

void BM_SystemFontLoad(benchmark::State &state) {
    std::string error;
    for (auto _ : state) {
        auto font = win::SystemFont::FromPattern("Terminus:pixelsize=16", true, &error);
        if (!font) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(font->glyph('A'));
    }
}
BENCHMARK(BM_SystemFontLoad)->Unit(benchmark::kMillisecond);

// The usual start: Debian's Terminus file read without fontconfig.
void BM_SystemFontFromFile(benchmark::State &state) {
    std::string error;
    for (auto _ : state) {
        auto font = win::SystemFont::FromBitmapFile(
            "/usr/share/fonts/opentype/terminus/terminus-normal.otb", "Terminus", 16, &error);
        if (!font) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(font->glyph('A'));
    }
}
BENCHMARK(BM_SystemFontFromFile)->Unit(benchmark::kMillisecond);

std::string SampleLine(int row) {
    std::string line;
    for (int i = 0; i < 80; ++i) line += static_cast<char>(0x21 + (row * 7 + i * 13) % 0xDE);
    return line;
}

void BM_TextLine80(benchmark::State &state) {
    const win::SystemFont &font = win::SystemFont::Get();
    win::Framebuffer fb(640, 400, 0xFFFFFF);
    const std::string line = SampleLine(0);
    const bool opaque = state.range(0) != 0;
    for (auto _ : state) {
        font.DrawText(fb, 0, 16, line.data(), 80, 0x000000, 0xFFFFFF, opaque, fb.bounds());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextLine80)->ArgName("opaque")->Arg(1)->Arg(0);

void BM_TextScreen80x25(benchmark::State &state) {
    const win::SystemFont &font = win::SystemFont::Get();
    win::Framebuffer fb(80 * font.cellWidth(), 25 * font.cellHeight(), 0xFFFFFF);
    std::string lines[25];
    for (int row = 0; row < 25; ++row) lines[row] = SampleLine(row);
    for (auto _ : state) {
        for (int row = 0; row < 25; ++row)
            font.DrawText(fb, 0, row * font.cellHeight(), lines[row].data(), 80, 0x000000, 0xFFFFFF,
                          true, fb.bounds());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextScreen80x25)->Unit(benchmark::kMicrosecond);

void BM_ProgramStartToFirstWait(benchmark::State &state) {
    bench_settings::OwnSettings settings(state);
    if (!settings.made()) return;
    for (auto _ : state) {
        headless::Start(640 + 17, 420);
        headless::Script({[] { headless::CloseButton(); }});
        int result = WinMain(1, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ProgramStartToFirstWait)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
