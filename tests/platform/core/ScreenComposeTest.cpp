// SPDX-License-Identifier: MIT
// The screen composes again only what changed: after any sequence of
// drawing, scrolling, caret moves and popups, the incremental frame equals
// one composed from scratch, in the screen's own memory or in memory the
// backend lends; the backend is handed rectangles that hold every pixel
// that changed, and little else; and a display that only those rectangles
// reach shows each frame whole, across resizes, closed popups and lost
// memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CoreTestSupport.h"
#include "core/System.h"

namespace {

using namespace coretest;

// The frame as composed now, then as composed from every surface afresh.
void ExpectIncrementalEqualsFull(const char *when) {
    // Copied by value because the next call composes the frame anew; a reference could end up
    // being compared with itself. markDirty then makes that next frame start from every surface,
    // while the first one used only what had changed.
    win::Framebuffer incremental = headless::Screen();
    win::Sys().screen.markDirty();
    const win::Framebuffer &full = headless::Screen();
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differing += incremental.pixel(x, y) != full.pixel(x, y);
    EXPECT_EQ(differing, 0) << when;
}

// Composed into the screen's own memory, or into memory the backend lends.
class ScreenComposeInto : public ::testing::TestWithParam<bool> {};

// Every step changes the screen in one way and compares at once. The comparison itself composes
// afresh, so each step starts from a correct frame and a failure points to the step named in its
// message.
TEST_P(ScreenComposeInto, IncrementalFramesEqualFullOnes) {
    StartDesktop(320, 200);
    headless::Backend().lendFrameMemory(GetParam());
    HWND frame = CreateShownFrame();
    headless::PumpUntilIdle();
    // Composes a frame and drops it, so that the drawing below is added to an existing frame and
    // is not part of the first full one.
    headless::Screen();
    HDC dc = GetDC(frame);
    TextOut(dc, 8, 16, "row of text", 11);
    // Lies far from the text, so two separate changes have to reach the same frame.
    RECT far{200, 150, 260, 170};
    Fill(dc, far, RGB(0, 0, 255));
    ExpectIncrementalEqualsFull("text and a fill apart");

    CreateCaret(frame, 0, 2, 16);
    ShowCaret(frame);
    SetCaretPos(40, 16);
    // Puts the caret on a frame at its first place. The next frame must then clear it there as
    // well as show it at the new one.
    headless::Screen();
    SetCaretPos(80, 32);
    ExpectIncrementalEqualsFull("the caret moved");
    headless::AdvanceClock(600);
    headless::PumpUntilIdle();
    ExpectIncrementalEqualsFull("the caret blinked");

    RECT area{0, 0, 300, 180};
    // Moves the area's pixels up by 16, which uncovers the strip {0, 164, 300, 180}; UpdateWindow
    // paints that strip before the comparison.
    ScrollWindow(frame, 0, -16, &area, &area);
    UpdateWindow(frame);
    ExpectIncrementalEqualsFull("scrolled");

    HWND popup = CreateTestWindow("Test", WS_POPUP | WS_BORDER, 100, 60, 80, 50, frame, 0);
    ShowWindow(popup, SW_SHOWNA);
    headless::PumpUntilIdle();
    // Fifteen characters of 8 pixels reach from 90 to 210, across the popup that stands from 100
    // to 180. The frame shows the text on both sides, while the part beneath must stay hidden
    // until the popup goes.
    TextOut(dc, 90, 64, "under the popup", 15);
    ExpectIncrementalEqualsFull("drawn beneath a popup");
    DestroyWindow(popup);
    headless::PumpUntilIdle();
    ExpectIncrementalEqualsFull("the popup went away");
    ReleaseDC(frame, dc);
    headless::Backend().lendFrameMemory(false);
}

TEST_P(ScreenComposeInto, DesktopShowsWhereNoWindowStands) {
    StartDesktop(320, 200);
    headless::Backend().lendFrameMemory(GetParam());
    HWND frame = CreateShownFrame();
    // Created without an owner, so hiding the frame leaves it standing alone on the desktop.
    HWND popup = CreateTestWindow("Test", WS_POPUP | WS_BORDER, 20, 20, 100, 60, 0, 0);
    ShowWindow(popup, SW_SHOWNA);
    headless::PumpUntilIdle();
    ShowWindow(frame, SW_HIDE);
    headless::PumpUntilIdle();
    const uint32_t desktop = win::PixelFromColorRef(GetSysColor(COLOR_APPWORKSPACE));
    // The popup covers {20, 20, 120, 80}, so this corner holds nothing but what the hidden frame
    // uncovered.
    EXPECT_EQ(CountOther({200, 100, 320, 200}, desktop), 0) << "around the window";
    // The new place, {180, 120, 280, 180}, does not touch the old one, so the old one must turn
    // wholly into desktop.
    MoveWindow(popup, 180, 120, 100, 60, TRUE);
    headless::PumpUntilIdle();
    EXPECT_EQ(CountOther({20, 20, 120, 80}, desktop), 0) << "where the window stood";
    headless::Backend().lendFrameMemory(false);
}

// Where the caret shows on the screen now; empty while it blinks off.
win::PixelRect CaretOnScreen() {
    const headless::CaretInfo caret = headless::Caret();
    // An empty rectangle contains no pixel, so callers can treat a caret that is hidden or blinked
    // off like any other.
    if (!caret.shown || !win::Sys().caret.blinkOn()) return {};
    win::WindowManager &wm = win::Sys().windows;
    int cx, cy;
    // The caret's position is relative to its owner's client area; adding that area's origin gives
    // screen coordinates.
    wm.clientScreenOrigin(wm.get(caret.owner), &cx, &cy);
    return {cx + caret.x, cy + caret.y, cx + caret.x + caret.width, cy + caret.y + caret.height};
}

// What the frame shows of a window that stands alone: the pixels it drew,
// with the caret and a flash (when given) each inverted over them once.
void ExpectFrameShowsWindow(HWND h, const char *when, const win::PixelRect &flash = {}) {
    // A copy taken before the window's surface is fetched below: a window drawn in place shares
    // memory with the frame, and the two must be compared as separate pictures.
    const win::Framebuffer shown = headless::Screen();
    const std::vector<win::PixelRect> inverted{CaretOnScreen(), flash};
    win::Window &w = win::Sys().windows.get(h);
    EXPECT_TRUE(w.surface->isView()) << when << ": drawn in place";
    const win::Framebuffer &drawn = win::Sys().screen.surface(w);
    int wrong = 0;
    for (int y = w.rect.top; y < w.rect.bottom; ++y)
        for (int x = w.rect.left; x < w.rect.right; ++x) {
            // The surface counts from the window's own corner, the frame from the screen's.
            uint32_t expected = drawn.pixel(x - w.rect.left, y - w.rect.top);
            // Each rectangle inverts on its own, so a pixel under both the caret and the flash is
            // inverted twice and shows its drawn colour: 0xFFFFFF becomes 0 and then 0xFFFFFF
            // again.
            for (const win::PixelRect &r : inverted)
                if (r.contains(x, y)) expected ^= 0xFFFFFF;
            wrong += shown.pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0) << when;
}

TEST_P(ScreenComposeInto, AWindowDrawnInPlaceShowsItsOwnPixelsUnderTheCaret) {
    StartDesktop(320, 200);
    headless::Backend().lendFrameMemory(GetParam());
    HWND frame = CreateShownFrame();
    headless::PumpUntilIdle();
    HDC dc = GetDC(frame);
    TextOut(dc, 8, 16, "row of text", 11);
    CreateCaret(frame, 0, 2, 16);
    ShowCaret(frame);
    SetCaretPos(40, 16);
    headless::PumpUntilIdle();
    // A caret that happened to be blinked off would leave the checks below with nothing to find.
    ASSERT_FALSE(CaretOnScreen().empty());
    ExpectFrameShowsWindow(frame, "text and the caret");

    // Written from 36 to 148 in the caret's own row, so the text lands on pixels that are inverted
    // on the screen at that moment.
    TextOut(dc, 36, 16, "over the caret", 14);
    RECT area{0, 0, 300, 160};
    ScrollWindow(frame, 0, -16, &area, &area);
    UpdateWindow(frame);
    headless::PumpUntilIdle();
    ExpectFrameShowsWindow(frame, "drawn over the caret, and scrolled with it");

    // The scroll took the caret from y = 16 to 0, so these eight rows cover its upper half, where
    // the two inversions cancel out.
    const win::PixelRect bell{0, 0, 100, 8};
    win::Sys().screen.flash(bell, headless::Backend().now() + 100);
    headless::PumpUntilIdle();
    ExpectFrameShowsWindow(frame, "a flash over part of the caret", bell);
    TextOut(dc, 0, 0, "under the flash", 15);
    headless::PumpUntilIdle();
    ExpectFrameShowsWindow(frame, "drawn under the flash", bell);
    // Goes past the flash's end, which was set 100 after the time it began.
    headless::AdvanceClock(200);
    headless::PumpUntilIdle();
    ExpectFrameShowsWindow(frame, "the flash over");

    HWND popup = CreateTestWindow("Test", WS_POPUP | WS_BORDER, 100, 60, 80, 50, frame, 0);
    ShowWindow(popup, SW_SHOWNA);
    headless::PumpUntilIdle();
    // A window that is partly covered must keep the pixels that are not on the screen, so it
    // cannot be drawn straight into the frame. Once the popup is gone the next check expects it in
    // place again.
    EXPECT_FALSE(win::Sys().windows.get(frame).surface->isView()) << "a window beneath another";
    TextOut(dc, 90, 64, "under the popup", 15);
    DestroyWindow(popup);
    headless::AdvanceClock(600);
    headless::PumpUntilIdle();
    ExpectFrameShowsWindow(frame, "the popup closed, the caret blinked");

    headless::Resize(300, 180);
    headless::PumpUntilIdle();
    ExpectFrameShowsWindow(frame, "smaller");
    ShowWindow(frame, SW_HIDE);
    headless::PumpUntilIdle();
    ShowWindow(frame, SW_SHOWNORMAL);
    headless::PumpUntilIdle();
    // The device context dates from before the resize and the hiding, so it has to reach the
    // surface the window has now.
    TextOut(dc, 8, 48, "shown again", 11);
    ExpectFrameShowsWindow(frame, "hidden and shown again");
    ReleaseDC(frame, dc);
    headless::Backend().lendFrameMemory(false);
}

TEST_P(ScreenComposeInto, ManyWindowsDrawnInPlaceKeepTheirPixelsFromTheDesktop) {
    StartDesktop(320, 200);
    headless::Backend().lendFrameMemory(GetParam());
    // Created and hidden at once, which leaves only the desktop behind the popups.
    ShowWindow(CreateShownFrame(), SW_HIDE);
    std::vector<HWND> popups;
    for (int i = 0; i < 12; ++i) {
        // Popups 24 wide stand every 26 pixels, from 4 to 314, so a strip of desktop 2 pixels wide
        // separates each pair and the desktop has to be filled in many small pieces.
        HWND popup = CreateTestWindow("Test", WS_POPUP | WS_BORDER, 4 + i * 26, 20, 24, 40, 0, 0);
        ShowWindow(popup, SW_SHOWNA);
        popups.push_back(popup);
    }
    headless::PumpUntilIdle();
    for (HWND popup : popups) {
        HDC dc = GetDC(popup);
        TextOut(dc, 2, 2, "AB", 2);
        ReleaseDC(popup, dc);
    }
    win::Sys().screen.markDirty();  // the desktop filled again around them all
    const uint32_t desktop = win::PixelFromColorRef(GetSysColor(COLOR_APPWORKSPACE));
    for (HWND popup : popups) {
        const win::PixelRect &r = win::Sys().windows.get(popup).rect;
        EXPECT_TRUE(win::Sys().windows.get(popup).surface->isView());
        // Every one of the 24 * 40 = 960 pixels differs from the desktop's colour; a single one
        // filled over would lower the count.
        EXPECT_EQ(CountOther(r, desktop), r.width() * r.height()) << "no desktop over a window";
    }
    headless::Backend().lendFrameMemory(false);
}

// Runs each test of the suite twice and names the runs by the memory used instead of by number.
INSTANTIATE_TEST_SUITE_P(OwnOrLent, ScreenComposeInto, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "LentMemory" : "OwnMemory";
                         });

// Every pixel that differs between two presented frames lies in a
// rectangle handed over with the presents between them.
void ExpectChangesCovered(const win::Framebuffer &before, const std::vector<win::PixelRect> &rects,
                          const char *when) {
    // The caller must have copied its earlier frame before the change. Only missing rectangles are
    // found here; handing over too much passes, which is why the test also limits the area.
    const win::Framebuffer &after = headless::Screen();
    int uncovered = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                uncovered += std::none_of(rects.begin(), rects.end(),
                                          [&](const win::PixelRect &r) { return r.contains(x, y); });
    EXPECT_EQ(uncovered, 0) << when;
}

// Where rectangles overlap, the shared pixels count more than once, so the sum is never below the
// number of pixels covered.
int Area(const std::vector<win::PixelRect> &rects) {
    int area = 0;
    for (const win::PixelRect &r : rects) area += r.width() * r.height();
    return area;
}

TEST(ScreenComposeTest, PresentsHandOverWhatChanged) {
    StartDesktop(320, 200);
    HWND frame = CreateShownFrame();
    headless::PumpUntilIdle();
    // Begins after the first frame is out, so the first list holds the single character and not
    // the whole window.
    headless::Backend().recordChanges(true);
    win::Framebuffer before = headless::Screen();
    HDC dc = GetDC(frame);

    TextOut(dc, 8, 16, "A", 1);
    headless::PumpUntilIdle();
    std::vector<win::PixelRect> rects = headless::Backend().takeChanges();
    ExpectChangesCovered(before, rects, "one character");
    // A change of one 8 by 16 cell may hand over at most 128 pixels.
    EXPECT_LE(Area(rects), 8 * 16) << "one character cell";

    before = headless::Screen();
    RECT area{0, 0, 300, 160};
    ScrollWindow(frame, 0, -16, &area, &area);
    UpdateWindow(frame);
    headless::PumpUntilIdle();
    rects = headless::Backend().takeChanges();
    ExpectChangesCovered(before, rects, "a scroll");
    // Stops here on an empty list, as the next line reads the first entry. The moved pixels are
    // {0, 0, 300, 144} and the uncovered row is {0, 144, 300, 160}; together they are the scrolled
    // area of 48000 pixels.
    ASSERT_EQ(rects.size(), 1u) << "the moved pixels and the uncovered row are one rectangle";
    EXPECT_EQ(rects[0].width() * rects[0].height(), 300 * 160);

    before = headless::Screen();
    headless::Resize(300, 180);
    headless::PumpUntilIdle();
    rects = headless::Backend().takeChanges();
    ASSERT_FALSE(rects.empty());
    // Only the first rectangle is compared, as further ones may follow it after a resize.
    EXPECT_EQ(rects[0], (win::PixelRect{0, 0, 300, 180})) << "a resized screen is handed whole";

    // Nothing is drawn here: the rectangle must come from the exposure alone.
    headless::Exposed();
    headless::PumpUntilIdle();
    rects = headless::Backend().takeChanges();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (win::PixelRect{0, 0, 300, 180})) << "shown again whole when lost";
    ReleaseDC(frame, dc);
    headless::Backend().recordChanges(false);
}

// What the display shows against the frame composed afresh; then the
// frame that composing handed on is presented, so that the next step is
// seen through its own rectangles only.
void ExpectDisplayShowsScreen(const char *when) {
    // Copied before composing, so it holds what the presents so far put on the display and nothing
    // of the fresh frame.
    const win::Framebuffer shown = headless::Backend().display();
    win::Sys().screen.markDirty();
    const win::Framebuffer &full = headless::Screen();
    // The sizes must agree before the loops read both pictures by the same coordinates. A failed
    // ASSERT leaves only this helper, and the test goes on with its next step.
    ASSERT_EQ(shown.width(), full.width()) << when;
    ASSERT_EQ(shown.height(), full.height()) << when;
    int stale = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) stale += shown.pixel(x, y) != full.pixel(x, y);
    EXPECT_EQ(stale, 0) << when;
    headless::PumpUntilIdle();
}

TEST(ScreenComposeTest, LentMemoryLeavesNoStalePixelsOnTheDisplay) {
    StartDesktop(320, 200);
    headless::Backend().lendFrameMemory(true);
    HWND frame = CreateShownFrame();
    headless::PumpUntilIdle();
    ExpectDisplayShowsScreen("the first frame");
    HDC dc = GetDC(frame);
    TextOut(dc, 8, 16, "row of text", 11);
    CreateCaret(frame, 0, 2, 16);
    ShowCaret(frame);
    SetCaretPos(40, 16);
    headless::PumpUntilIdle();
    ExpectDisplayShowsScreen("text and the caret");

    HWND popup = CreateTestWindow("Test", WS_POPUP | WS_BORDER, 100, 60, 80, 50, frame, 0);
    ShowWindow(popup, SW_SHOWNA);
    headless::PumpUntilIdle();
    ExpectDisplayShowsScreen("a popup over the text");
    DestroyWindow(popup);
    headless::PumpUntilIdle();
    // The area under the popup must have been handed over again, or the display would go on
    // showing the popup.
    ExpectDisplayShowsScreen("the popup closed");

    headless::Resize(300, 180);
    headless::PumpUntilIdle();
    ExpectDisplayShowsScreen("smaller");
    // Larger than at the start, so the display gains columns and rows that no earlier frame ever
    // filled.
    headless::Resize(340, 230);
    headless::PumpUntilIdle();
    ExpectDisplayShowsScreen("larger");

    // A frame composed in the screen's own memory while the backend has
    // none, then the next in memory that is new.
    headless::Backend().loseFrameMemory();
    TextOut(dc, 8, 48, "while lost", 10);
    headless::PumpUntilIdle();
    // The new memory holds nothing of the earlier frames, so this frame has to bring along "while
    // lost" and all the rest, not just the new text.
    TextOut(dc, 8, 64, "found again", 11);
    headless::PumpUntilIdle();
    ExpectDisplayShowsScreen("the memory lost and new memory found");
    ReleaseDC(frame, dc);
    headless::Backend().lendFrameMemory(false);
}

}  // namespace
