// SPDX-License-Identifier: MIT
// Device contexts: a class's own context keeps its colours from paint to
// paint, an ordinary window's contexts start from the defaults each time,
// contexts are not leaked, and the system font's metrics match what
// TextOut draws.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CoreTestSupport.h"
#include "core/System.h"

using namespace coretest;
using win::PixelRect;

namespace {

// Checks which colours a device context carries from one use to the next, by recording its state
// at each paint and looking at the pixels the text leaves. TextPainter supplies the windows' paint
// handler and adds one PaintSeen per WM_PAINT, so the length of the vector is also the number of
// paints. CellColours then reads the screen area that the text covers.
struct PaintSeen {
    HDC dc;
    COLORREF text, back;
};

// Paints "WWWW" at the client's corner, recording the context's state.
Handler TextPainter(std::vector<PaintSeen> *seen) {
    // Keeps only a pointer, so the vector must live as long as the window can still paint.
    return [seen](HWND h, WORD message, WPARAM, LPARAM) -> std::optional<LONG> {
        if (message != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // Read straight after BeginPaint, before anything is drawn, so it shows the state in which
        // the context was handed out.
        seen->push_back({dc, GetTextColor(dc), GetBkColor(dc)});
        TextOut(dc, 0, 0, "WWWW", 4);
        EndPaint(h, &ps);
        return 0;
    };
}

// The colours found in the text's cells.
std::set<uint32_t> CellColours() {
    const win::Framebuffer &screen = headless::Screen();
    std::set<uint32_t> colours;
    // Four characters in 8 by 16 cells cover 32 by 16 pixels, starting at the screen's corner,
    // where the client area begins.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) colours.insert(screen.pixel(x, y));
    return colours;
}

TEST(DeviceContext, AClassOwnContextKeepsItsColoursForEveryPaint) {
    StartDesktop(320, 200);
    ASSERT_TRUE(RegisterTestClass("Owned", CS_OWNDC, COLOR_WINDOW + 1));
    std::vector<PaintSeen> seen;
    // Created but not yet shown, so that the colours can be set before the first paint;
    // CreateShownFrame would already have painted.
    HWND h = CreateTestWindow("Owned", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0,
                              0, TextPainter(&seen));
    HDC own = GetDC(h);
    SetTextColor(own, RGB(255, 0, 0));
    SetBkColor(own, RGB(0, 0, 255));
    ReleaseDC(h, own);
    EXPECT_EQ(GetDC(h), own) << "the same context every time";
    ReleaseDC(h, own);
    ShowWindow(h, SW_SHOWNORMAL);
    UpdateWindow(h);
    InvalidateRect(h, nullptr, TRUE);
    headless::PumpUntilIdle();
    // One paint comes from UpdateWindow, the other from the invalidation after it.
    ASSERT_EQ(seen.size(), 2u);
    for (const PaintSeen &s : seen) {
        EXPECT_EQ(s.dc, own);
        EXPECT_EQ(s.text, RGB(255, 0, 0));
        EXPECT_EQ(s.back, RGB(0, 0, 255));
    }
    std::set<uint32_t> colours = CellColours();
    // Screen pixels hold red in the high byte, while a COLORREF holds it in the low one: RGB(255,
    // 0, 0) appears on screen as 0xFF0000.
    EXPECT_TRUE(colours.count(0xFF0000)) << "red ink";
    EXPECT_TRUE(colours.count(0x0000FF)) << "blue cells";
    // The opaque blue cells cover the white class background completely, and no ink is left in the
    // default black.
    EXPECT_FALSE(colours.count(kWhite));
    EXPECT_FALSE(colours.count(kBlack));
}

TEST(DeviceContext, AnOrdinaryWindowsContextsStartFromTheDefaultColours) {
    StartDesktop(320, 200);
    std::vector<PaintSeen> seen;
    HWND h = CreateShownFrame(WS_OVERLAPPEDWINDOW, TextPainter(&seen));
    HDC dc = GetDC(h);
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    ReleaseDC(h, dc);
    // Asks again after the release: the red and blue set above must not carry over.
    dc = GetDC(h);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    ReleaseDC(h, dc);
    // Forgets the paint made while the frame was being shown.
    seen.clear();
    InvalidateRect(h, nullptr, TRUE);
    headless::PumpUntilIdle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, RGB(0, 0, 0));
    EXPECT_EQ(seen[0].back, RGB(255, 255, 255));
    std::set<uint32_t> colours = CellColours();
    EXPECT_TRUE(colours.count(kBlack));
    EXPECT_TRUE(colours.count(kWhite));
    EXPECT_FALSE(colours.count(0xFF0000));
}

TEST(DeviceContext, ContextsAreReturnedWhenReleasedOrWhenPaintingEnds) {
    StartDesktop(320, 200);
    std::vector<PaintSeen> seen;
    HWND h = CreateShownFrame(WS_OVERLAPPEDWINDOW, TextPainter(&seen));
    // The baseline is taken after the first paint, so objects made once at start do not count as
    // leaks.
    int live = win::Sys().gdi.liveObjects();
    for (int i = 0; i < 10; ++i) {
        ReleaseDC(h, GetDC(h));
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
    }
    // One paint from CreateShownFrame and one from each of the ten rounds; UpdateWindow keeps the
    // invalidations from merging into a single paint.
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(win::Sys().gdi.liveObjects(), live);
}

TEST(DeviceContext, TheSystemFontHasAnEightBySixteenCell) {
    StartDesktop(320, 200);
    HWND h = CreateShownFrame();
    HDC dc = GetDC(h);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmMaxCharWidth, 8);
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, 16);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    // The width is in the low word and the height in the high one: three characters of 8 pixels
    // make 24.
    EXPECT_EQ(GetTextExtent(dc, "abc", 3), MAKELONG(24, 16));
    // Opaque text fills exactly its cells.
    SetBkColor(dc, RGB(0, 0, 255));
    TextOut(dc, 16, 32, "a b", 3);
    ReleaseDC(h, dc);
    // Three cells from x = 16 end at 40, and one row from y = 32 ends at 48.
    EXPECT_EQ(InkBox({0, 0, 320, 200}, kWhite), (PixelRect{16, 32, 40, 48}));
}

}  // namespace
