// SPDX-License-Identifier: MIT
// The caret on the composed screen: hidden until shown, nested hiding,
// moving, blinking on the virtual clock, hidden while its window paints,
// and gone with its window.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

using namespace coretest;
using win::PixelRect;

namespace {

// Places a caret in a window on a 320 by 200 headless screen and checks where the screen stops
// being white. Drawn runs the message loop and returns the box of changed pixels, which is the
// caret as long as nothing else is drawn. Time passes only through headless::AdvanceClock, so
// blinking is exact. The frame's client area starts at the screen's corner, so its caret positions
// are screen positions too.
const PixelRect kClient{0, 0, 320, 200};

// Where the screen shows something other than the white window, once the
// loop has run.
PixelRect Drawn() {
    headless::PumpUntilIdle();
    // With nothing but white the box stays empty, so comparing with PixelRect{} below means that
    // no caret is visible.
    return InkBox(kClient, kWhite);
}

TEST(Caret, IsHiddenUntilShownAndHidingNests) {
    StartDesktop(320, 200);
    HWND h = CreateShownFrame();
    // Created without WS_VISIBLE so that it draws nothing; it serves only as a window that does
    // not own the caret.
    HWND other = CreateTestWindow("Test", WS_CHILD, 0, 0, 10, 10, h, 1);
    CreateCaret(h, 0, 2, 16);
    SetCaretPos(40, 32);
    EXPECT_TRUE(headless::Caret().exists);
    EXPECT_EQ(Drawn(), PixelRect{}) << "created hidden";
    ShowCaret(h);
    // Two wide and sixteen high from (40, 32): right and bottom are exclusive, hence 42 and 48.
    EXPECT_EQ(Drawn(), (PixelRect{40, 32, 42, 48}));
    HideCaret(h);
    HideCaret(h);
    // Hides add up, so after two of them one show is not enough and the second brings the caret
    // back.
    ShowCaret(h);
    EXPECT_EQ(Drawn(), PixelRect{}) << "hidden twice, shown once";
    ShowCaret(h);
    EXPECT_EQ(Drawn(), (PixelRect{40, 32, 42, 48}));
    ShowCaret(h);  // a caret already shown stays so, and one hide hides it
    HideCaret(h);
    EXPECT_EQ(Drawn(), PixelRect{});
    ShowCaret(h);
    HideCaret(other);  // only the owner's calls count
    EXPECT_EQ(Drawn(), (PixelRect{40, 32, 42, 48}));
    SetCaretPos(100, 64);
    EXPECT_EQ(Drawn(), (PixelRect{100, 64, 102, 80}));
    POINT p;
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 64);
}

TEST(Caret, InvertsWhatLiesBeneathIt) {
    StartDesktop(320, 200);
    HWND h = CreateShownFrame();
    HDC dc = GetDC(h);
    Fill(dc, RECT{40, 32, 41, 48}, RGB(0, 0, 0));  // the caret's left column
    ReleaseDC(h, dc);
    CreateCaret(h, 0, 2, 16);
    SetCaretPos(40, 32);
    ShowCaret(h);
    headless::PumpUntilIdle();
    // A count of 0 means the whole strip has the named colour: the black column now shows white,
    // and the white one beside it black.
    EXPECT_EQ(CountOther({40, 32, 41, 48}, kWhite), 0);
    EXPECT_EQ(CountOther({41, 32, 42, 48}, kBlack), 0);
    HideCaret(h);
    headless::PumpUntilIdle();
    EXPECT_EQ(CountOther({40, 32, 41, 48}, kBlack), 0) << "the window's pixels are untouched";
    EXPECT_EQ(CountOther({41, 32, 42, 48}, kWhite), 0);
}

TEST(Caret, BlinksWithTheVirtualClock) {
    StartDesktop(320, 200);
    HWND h = CreateShownFrame();
    SetCaretBlinkTime(300);
    EXPECT_EQ(GetCaretBlinkTime(), 300);
    CreateCaret(h, 0, 8, 16);
    SetCaretPos(16, 16);
    ShowCaret(h);
    const PixelRect caret{16, 16, 24, 32};
    EXPECT_EQ(Drawn(), caret);
    // One tick short of the blink time, so the caret must still be on; the next tick turns it off.
    headless::AdvanceClock(299);
    EXPECT_EQ(Drawn(), caret);
    headless::AdvanceClock(1);
    EXPECT_EQ(Drawn(), PixelRect{}) << "off after one blink time";
    headless::AdvanceClock(300);
    EXPECT_EQ(Drawn(), caret) << "on again";
    headless::AdvanceClock(300);
    EXPECT_EQ(Drawn(), PixelRect{});
    // The caret is in its off phase here, so seeing it at the new place proves that moving
    // restarts the blink with the caret on.
    SetCaretPos(16, 48);
    EXPECT_EQ(Drawn(), (PixelRect{16, 48, 24, 64})) << "a moved caret shows at once";
}

TEST(Caret, IsHiddenWhileItsWindowPaints) {
    StartDesktop(320, 200);
    std::vector<bool> duringPaint;
    HWND h = CreateShownFrame(WS_OVERLAPPEDWINDOW,
                              [&](HWND w, WORD message, WPARAM, LPARAM) -> std::optional<LONG> {
                                  // Everything but WM_PAINT is left to DefWindowProc.
                                  if (message != WM_PAINT) return std::nullopt;
                                  PAINTSTRUCT ps;
                                  BeginPaint(w, &ps);
                                  // Sampled between BeginPaint and EndPaint, the span in which the
                                  // owner's caret must be off the screen.
                                  duringPaint.push_back(headless::Caret().shown);
                                  EndPaint(w, &ps);
                                  return 0;
                              });
    bool childSaw = false;
    // The child paints in the same way but does not own the caret.
    HWND child = CreateTestWindow("Test", WS_CHILD | WS_VISIBLE, 200, 100, 50, 50, h, 1,
                                  [&](HWND w, WORD message, WPARAM, LPARAM) -> std::optional<LONG> {
                                      if (message != WM_PAINT) return std::nullopt;
                                      PAINTSTRUCT ps;
                                      BeginPaint(w, &ps);
                                      childSaw = headless::Caret().shown;
                                      EndPaint(w, &ps);
                                      return 0;
                                  });
    CreateCaret(h, 0, 2, 16);
    ShowCaret(h);
    // Drops the paint made when the frame was first shown, leaving only the one requested below.
    duringPaint.clear();
    InvalidateRect(h, nullptr, TRUE);
    InvalidateRect(child, nullptr, TRUE);
    headless::PumpUntilIdle();
    // Checks two things at once: the frame painted exactly once, and the caret was hidden while it
    // did.
    EXPECT_EQ(duringPaint, std::vector<bool>{false});
    // The flag starts false, so true also proves that the child painted.
    EXPECT_TRUE(childSaw) << "another window's paint leaves the caret alone";
    EXPECT_TRUE(headless::Caret().shown) << "shown again after EndPaint";
}

TEST(Caret, GoesWithItsWindow) {
    StartDesktop(320, 200);
    HWND h = CreateShownFrame();
    HWND child = CreateTestWindow("Test", WS_CHILD | WS_VISIBLE, 100, 50, 80, 60, h, 1);
    CreateCaret(child, 0, 2, 16);
    SetCaretPos(8, 8);
    ShowCaret(child);
    // The caret's position is relative to its owner's client area: (100, 50) plus (8, 8) gives
    // (108, 58).
    EXPECT_EQ(Drawn(), (PixelRect{108, 58, 110, 74}));
    EXPECT_EQ(headless::Caret().owner, child);
    DestroyWindow(child);
    EXPECT_FALSE(headless::Caret().exists);
    EXPECT_EQ(Drawn(), PixelRect{});

    // The frame outlives this caret, so here it is DestroyCaret alone that removes it.
    CreateCaret(h, 0, 2, 16);
    ShowCaret(h);
    EXPECT_FALSE(Drawn().empty());
    DestroyCaret();
    EXPECT_FALSE(headless::Caret().exists);
    EXPECT_EQ(Drawn(), PixelRect{});
}

}  // namespace
