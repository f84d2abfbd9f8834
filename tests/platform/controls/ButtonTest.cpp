// SPDX-License-Identifier: MIT
// Buttons: clicks by mouse and Space, the pressed look, checks, the
// disabled look and the focus, through the message path.
#include <gtest/gtest.h>

#include "platform/dialog/DialogTestSupport.h"

namespace {

using namespace dlgtest;

// Drives button controls in a hosted dialog with headless mouse and key input, then checks the
// notifications recorded for the dialog and the pixels on the screen. The tests pump the dialog's
// messages between an input and its check, since handling and painting happen there. A look is
// compared with an earlier snapshot of the same button, not with a stored picture, so only the
// state under test may differ between the two.
const uint32_t kBlack = 0x000000, kGray = 0x808080;

// Copies the client area row by row, right and bottom edges excluded, so comparing two results
// compares every pixel.
std::vector<uint32_t> PixelsOf(HWND h) {
    win::PixelRect r = ClientOnScreen(h);
    std::vector<uint32_t> pixels;
    const win::Framebuffer &fb = headless::Screen();
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels.push_back(fb.pixel(x, y));
    return pixels;
}

TEST(ButtonControl, AClickNotifiesTheParentAndShowsThePressedLookMeanwhile) {
    StartFrame();
    HWND dialog = Host({Control("button", "Go", 7, 10, 10, 40, 14, BS_PUSHBUTTON | WS_TABSTOP)});
    HWND button = GetDlgItem(dialog, 7);
    POINT p = Center(button);
    std::vector<uint32_t> up = PixelsOf(button);
    headless::MouseDown(p.x, p.y);
    Pump(dialog);
    std::vector<uint32_t> held = PixelsOf(button);
    EXPECT_NE(held, up);
    // The press alone must not notify; the command belongs to the release.
    EXPECT_TRUE(Commands().empty());
    headless::MouseUp(p.x, p.y);
    Pump(dialog);
    EXPECT_EQ(PixelsOf(button), up);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].id, 7);
    EXPECT_EQ(Commands()[0].control, button);
    EXPECT_EQ(Commands()[0].code, BN_CLICKED);

    // Dragged off before the release: no click.
    headless::MouseDown(p.x, p.y);
    // The release lands 200 pixels right of the centre, outside the button, which must already
    // look unpressed while the mouse is still down.
    headless::MouseMove(p.x + 200, p.y);
    Pump(dialog);
    EXPECT_EQ(PixelsOf(button), up);
    headless::MouseUp(p.x + 200, p.y);
    Pump(dialog);
    EXPECT_EQ(Commands().size(), 1u);

    // Space while it has the focus: pressed while held, a click on release.
    EXPECT_EQ(GetFocus(), button);
    // A new snapshot with the focus confirmed, so that the next difference comes from Space alone.
    std::vector<uint32_t> focused = PixelsOf(button);
    headless::KeyDown(VK_SPACE);
    Pump(dialog);
    EXPECT_NE(PixelsOf(button), focused);
    headless::KeyUp(VK_SPACE);
    Pump(dialog);
    // The commands add up over the whole test: one 7 from the mouse click, one from Space, none
    // from the drag.
    EXPECT_EQ(CommandIds(), (std::vector<WORD>{7, 7}));
}

TEST(ButtonControl, PlainCheckBoxesAndRadioButtonsChangeOnlyWhenTold) {
    StartFrame();
    HWND dialog = Host({Control("button", "Check", 1, 10, 10, 60, 12, BS_CHECKBOX | WS_TABSTOP),
                        Control("button", "Radio", 2, 10, 30, 60, 12, BS_RADIOBUTTON),
                        Control("button", "Auto", 3, 10, 50, 60, 12, BS_AUTOCHECKBOX)});
    for (SHORT id : {1, 2, 3}) {
        HWND h = GetDlgItem(dialog, id);
        ClickOn(h);
        Pump(dialog);
        // Only the automatic check box checks itself.
        EXPECT_EQ(IsDlgButtonChecked(dialog, id), id == 3 ? 1u : 0u) << id;
        // Without the focus, its mark cannot get into the pictures. The check is then cleared
        // because the click has left button 3 checked.
        SetFocus(0);
        CheckDlgButton(dialog, id, 0);
        Pump(dialog);
        std::vector<uint32_t> unchecked = PixelsOf(h);
        CheckDlgButton(dialog, id, 1);
        Pump(dialog);
        EXPECT_EQ(SendMessage(h, BM_GETCHECK, 0, 0), 1) << id;
        std::vector<uint32_t> checked = PixelsOf(h);
        EXPECT_NE(checked, unchecked) << id;
        CheckDlgButton(dialog, id, 0);
        Pump(dialog);
        EXPECT_EQ(PixelsOf(h), unchecked) << id;
    }
    // One command for each click, even where the check did not change, and none for the
    // CheckDlgButton calls.
    EXPECT_EQ(CommandIds(), (std::vector<WORD>{1, 2, 3}));
    // A push button has no check.
    HWND push = Host({Control("button", "P", 4, 0, 0, 30, 14, BS_PUSHBUTTON)});
    CheckDlgButton(push, 4, 1);
    EXPECT_EQ(IsDlgButtonChecked(push, 4), 0u);
}

TEST(ButtonControl, ADisabledButtonIsGrayAndTakesNoClick) {
    StartFrame();
    HWND dialog = Host({Control("button", "Off", 5, 10, 10, 40, 14, BS_PUSHBUTTON)});
    HWND button = GetDlgItem(dialog, 5);
    win::PixelRect face = ClientOnScreen(button);
    // Leaves out 3 pixels on each side, so that black at the button's edge is not counted as
    // caption.
    face = {face.left + 3, face.top + 3, face.right - 3, face.bottom - 3};
    EXPECT_GT(CountColor(face, kBlack), 0);
    EnableWindow(button, FALSE);
    Pump(dialog);
    EXPECT_EQ(CountColor(face, kBlack), 0);
    EXPECT_GT(CountColor(face, kGray), 0);
    // The beeps are a running count, so only the difference counts.
    int beeps = headless::Beeps();
    ClickOn(button);
    Pump(dialog);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(headless::Beeps(), beeps + 1);
}

TEST(ButtonControl, TheFocusIsVisible) {
    StartFrame();
    HWND dialog =
        Host({Control("button", "One", 1, 10, 10, 40, 14, BS_PUSHBUTTON | WS_TABSTOP),
              Control("button", "Two", 2, 10, 30, 60, 12, BS_CHECKBOX | WS_TABSTOP),
              Control("button", "Three", 3, 10, 50, 60, 12, BS_RADIOBUTTON | WS_TABSTOP)});
    for (SHORT id : {1, 2, 3}) {
        HWND h = GetDlgItem(dialog, id);
        // Moves the focus to another control first, 2 for button 1 and 1 for the others, so that
        // the first picture surely lacks the focus mark.
        SetFocus(GetDlgItem(dialog, id == 1 ? 2 : 1));
        Pump(dialog);
        std::vector<uint32_t> without = PixelsOf(h);
        SetFocus(h);
        Pump(dialog);
        EXPECT_NE(PixelsOf(h), without) << id;
    }
}

}  // namespace
