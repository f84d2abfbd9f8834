// The screen composes again only what changed: after any sequence of
// drawing, scrolling, caret moves and popups, the incremental frame equals
// one composed from scratch.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/System.h"

namespace {

using namespace coretest;

// The frame as composed now, then as composed from every surface afresh.
void ExpectIncrementalEqualsFull(const char *when) {
    win::Framebuffer incremental = headless::Screen();
    win::Sys().screen.markDirty();
    const win::Framebuffer &full = headless::Screen();
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differing += incremental.pixel(x, y) != full.pixel(x, y);
    EXPECT_EQ(differing, 0) << when;
}

TEST(ScreenComposeTest, IncrementalFramesEqualFullOnes) {
    StartDesktop(320, 200);
    HWND frame = CreateShownFrame();
    headless::PumpUntilIdle();
    headless::Screen();
    HDC dc = GetDC(frame);
    TextOut(dc, 8, 16, "row of text", 11);
    RECT far{200, 150, 260, 170};
    Fill(dc, far, RGB(0, 0, 255));
    ExpectIncrementalEqualsFull("text and a fill apart");

    CreateCaret(frame, 0, 2, 16);
    ShowCaret(frame);
    SetCaretPos(40, 16);
    headless::Screen();
    SetCaretPos(80, 32);
    ExpectIncrementalEqualsFull("the caret moved");
    headless::AdvanceClock(600);
    headless::PumpUntilIdle();
    ExpectIncrementalEqualsFull("the caret blinked");

    RECT area{0, 0, 300, 180};
    ScrollWindow(frame, 0, -16, &area, &area);
    UpdateWindow(frame);
    ExpectIncrementalEqualsFull("scrolled");

    HWND popup = CreateTestWindow("Test", WS_POPUP | WS_BORDER, 100, 60, 80, 50, frame, 0);
    ShowWindow(popup, SW_SHOWNA);
    headless::PumpUntilIdle();
    TextOut(dc, 90, 64, "under the popup", 15);
    ExpectIncrementalEqualsFull("drawn beneath a popup");
    DestroyWindow(popup);
    headless::PumpUntilIdle();
    ExpectIncrementalEqualsFull("the popup went away");
    ReleaseDC(frame, dc);
}

}  // namespace
