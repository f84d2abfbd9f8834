// SPDX-License-Identifier: MIT
// The bell: MessageBeep sounds through the backend and flashes the client
// area of the window the user is looking at, inverted for a tenth of a
// second on the virtual clock; SetBellStyle chooses either, both or none.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/System.h"
#include "core/message/MessageLoop.h"

using namespace coretest;
using win::PixelRect;

namespace {

// Whether the area shows inverted: black where the windows are white.
bool Inverted(const PixelRect &area) {
    headless::PumpUntilIdle();
    return CountOther(area, kBlack) == 0;
}
bool Plain(const PixelRect &area) {
    headless::PumpUntilIdle();
    return CountOther(area, kWhite) == 0;
}

TEST(Bell, FlashesTheFrameForATenthOfASecondAndSounds) {
    StartDesktop(320, 200);
    HWND frame = CreateShownFrame();
    SetFocus(frame);
    const PixelRect client = ClientOnScreen(frame);
    ASSERT_TRUE(Plain(client));
    const uint32_t caption = headless::Pixel(client.left + 40, client.top - 4);
    EXPECT_EQ(win::IdleTimeout(), -1);
    MessageBeep(0);
    EXPECT_TRUE(Inverted(client));
    EXPECT_EQ(headless::Pixel(client.left + 40, client.top - 4), caption) << "only the client area";
    EXPECT_EQ(headless::Backend().beeps(), 1);
    EXPECT_EQ(win::IdleTimeout(), 100) << "the loop wakes to end the flash";
    headless::AdvanceClock(60);
    MessageBeep(0);  // a second beep starts the tenth of a second again
    headless::AdvanceClock(99);
    EXPECT_TRUE(Inverted(client));
    EXPECT_EQ(win::IdleTimeout(), 1);
    headless::AdvanceClock(1);
    win::RefreshScreen();
    EXPECT_TRUE(Plain(client));
    EXPECT_EQ(win::IdleTimeout(), -1);
    EXPECT_EQ(headless::Backend().beeps(), 2);
}

// A dialog (any top-level window holding the focus) flashes, not the
// window beneath it.
TEST(Bell, FlashesTheWindowThatHoldsTheFocus) {
    StartDesktop(320, 200);
    HWND frame = CreateShownFrame();
    HWND popup = CreateTestWindow("Test", WS_POPUP | WS_BORDER, 100, 60, 80, 50, frame, 0);
    ShowWindow(popup, SW_SHOW);
    SetFocus(popup);
    const PixelRect inside = ClientOnScreen(popup), beside{0, 150, 320, 200};
    ASSERT_TRUE(Plain(inside));
    MessageBeep(0);
    EXPECT_TRUE(Inverted(inside));
    EXPECT_TRUE(Plain(beside)) << "the frame beneath stays";
}

TEST(Bell, TheStyleChoosesSoundFlashBothOrNone) {
    const struct {
        WORD style;
        bool sound, flash;
    } cases[] = {{BELL_SOUND | BELL_FLASH, true, true},
                 {BELL_SOUND, true, false},
                 {BELL_FLASH, false, true},
                 {0, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.style);
        StartDesktop(320, 200);
        HWND frame = CreateShownFrame();
        SetFocus(frame);
        EXPECT_EQ(SetBellStyle(c.style), BELL_SOUND | BELL_FLASH) << "both from the start";
        MessageBeep(0);
        EXPECT_EQ(headless::Backend().beeps(), c.sound ? 1 : 0);
        EXPECT_EQ(Inverted(ClientOnScreen(frame)), c.flash);
        EXPECT_EQ(headless::Beeps(), 1) << "every beep counts";
        EXPECT_EQ(SetBellStyle(BELL_SOUND | BELL_FLASH), c.style);
    }
}

}  // namespace
