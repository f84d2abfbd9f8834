// SPDX-License-Identifier: MIT
// Painting a text view through the headless backend: a 640 x 400 text area
// of 80-character lines in the system font (25 rows). A full repaint (one
// TextOut per row inside WM_PAINT, from InvalidateRect and UpdateWindow,
// with and without erasing), one TextOut of 80 characters, scrolling by
// one line with the uncovered row repainted, a FillRect of the whole area
// for comparison, and composing the screen that the backend is handed
// (what changed, and the whole of it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/System.h"
#include "headless/Headless.h"
#include "win/win.h"

namespace {

const int kColumns = 80, kRows = 25, kCharWidth = 8, kLineHeight = 16;
const RECT kTextArea{0, 0, kColumns *kCharWidth, kRows *kLineHeight};

std::vector<std::string> lines;
int topLine = 0;

LONG ViewProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(h, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    int first = ps.rcPaint.top / kLineHeight, last = (ps.rcPaint.bottom - 1) / kLineHeight;
    for (int row = first; row <= last && row < kRows; ++row) {
        const std::string &line = lines[(topLine + row) % lines.size()];
        TextOut(dc, 0, static_cast<SHORT>(row * kLineHeight), line.c_str(),
                static_cast<SHORT>(line.size()));
    }
    EndPaint(h, &ps);
    return 0;
}

// A fresh screen of exactly the text area with a shown view window whose
// class owns its context, as an editor's does.
HWND StartView() {
    headless::Start(kTextArea.right, kTextArea.bottom);
    lines.clear();
    for (int i = 0; i < 100; ++i) {
        std::string line;
        for (int c = 0; c < kColumns; ++c) line += static_cast<char>('!' + (i * 7 + c) % 94);
        lines.push_back(line);
    }
    topLine = 0;
    WNDCLASS wc{};
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ViewProc;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = "BenchView";
    RegisterClass(&wc);
    HWND h = CreateWindow("BenchView", "Bench", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                          CW_USEDEFAULT, 0, 0, 0, 0, nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    UpdateWindow(h);
    headless::PumpUntilIdle();
    return h;
}

void BM_FullRepaint(benchmark::State &state) {
    HWND h = StartView();
    BOOL erase = state.range(0) != 0;
    for (auto _ : state) {
        InvalidateRect(h, &kTextArea, erase);
        UpdateWindow(h);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);  // characters
}
BENCHMARK(BM_FullRepaint)->ArgName("erase")->Arg(0)->Arg(1);

void BM_TextOut80(benchmark::State &state) {
    HWND h = StartView();
    HDC dc = GetDC(h);
    int row = 0;
    for (auto _ : state) {
        TextOut(dc, 0, static_cast<SHORT>(row * kLineHeight), lines[row].c_str(), kColumns);
        row = (row + 1) % kRows;
    }
    ReleaseDC(h, dc);
    state.SetItemsProcessed(state.iterations() * kColumns);
}
BENCHMARK(BM_TextOut80);

void BM_ScrollOneLine(benchmark::State &state) {
    HWND h = StartView();
    for (auto _ : state) {
        ScrollWindow(h, 0, -kLineHeight, &kTextArea, &kTextArea);
        ++topLine;
        UpdateWindow(h);  // the uncovered bottom row
    }
}
BENCHMARK(BM_ScrollOneLine);

void BM_FillTextArea(benchmark::State &state) {
    HWND h = StartView();
    HDC dc = GetDC(h);
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    for (auto _ : state) FillRect(dc, &kTextArea, brush);
    DeleteObject(brush);
    ReleaseDC(h, dc);
}
BENCHMARK(BM_FillTextArea);

void BM_ComposeScreen(benchmark::State &state) {
    StartView();
    for (auto _ : state) benchmark::DoNotOptimize(headless::Screen().row(0));
}
BENCHMARK(BM_ComposeScreen);

// The whole screen composed again, as after a window went away.
void BM_ComposeWholeScreen(benchmark::State &state) {
    StartView();
    for (auto _ : state) {
        win::Sys().screen.markDirty();
        benchmark::DoNotOptimize(headless::Screen().row(0));
    }
}
BENCHMARK(BM_ComposeWholeScreen);

}  // namespace

BENCHMARK_MAIN();
