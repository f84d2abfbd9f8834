// SPDX-License-Identifier: MIT
// Accelerators in the message loop: a key whose item is grayed goes on as
// an ordinary key press, one whose item is enabled becomes the command and
// nothing else; modifiers match exactly; an open menu keeps its keys.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "headless/Headless.h"

namespace menutest {
namespace {

using coretest::Received;

// The position in the log of the first message of a kind for the frame
// with the given wParam, or -1.
int IndexOf(HWND frame, WORD message, WPARAM wParam) {
    const std::vector<Received> &log = coretest::Log();
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].hwnd == frame && log[i].message == message && log[i].wParam == wParam)
            return static_cast<int>(i);
    return -1;
}

TEST_F(MenuTest, KeyOfAGrayedItemGoesOnAsAnOrdinaryKeyPressWithItsCharacter) {
    quietAllowed_ = false;
    Run({
        [&] {
            take({});
            headless::Press('Q');
        },
        [&] {
            std::vector<Received> got = take({WM_INITMENUPOPUP, WM_COMMAND, WM_KEYDOWN, WM_CHAR});
            ASSERT_EQ(got.size(), 3u);
            EXPECT_EQ(got[0].message, WM_INITMENUPOPUP);  // the View popup brought up to date first
            EXPECT_EQ(got[0].wParam, popup(kView));
            EXPECT_EQ(got[0].lParam, MAKELONG(kView, 0));
            EXPECT_EQ(got[1].message, WM_KEYDOWN);
            EXPECT_EQ(got[1].wParam, 'Q');
            EXPECT_EQ(got[2].message, WM_CHAR);
            EXPECT_EQ(got[2].wParam, 'q');
            EXPECT_EQ(GetMenuState(bar(), 31, MF_BYCOMMAND), MF_GRAYED);
        },
    });
}

TEST_F(MenuTest, KeyOfAnEnabledItemSendsTheCommandAndNoCharacter) {
    quietAllowed_ = true;
    EnableMenuItem(bar(), 31, MF_GRAYED);  // the popup's update enables it again
    Run({
        [&] {
            take({});
            headless::Press('Q');
        },
        [&] {
            std::vector<Received> got = take({WM_INITMENUPOPUP, WM_COMMAND, WM_KEYDOWN, WM_CHAR});
            ASSERT_EQ(got.size(), 2u);
            EXPECT_EQ(got[0].message, WM_INITMENUPOPUP);
            EXPECT_EQ(got[1].message, WM_COMMAND);
            EXPECT_EQ(got[1].wParam, 31);
            EXPECT_EQ(got[1].lParam, MAKELONG(0, 1));
            // Sent while the key press is handled, before its release is.
            EXPECT_LT(IndexOf(frame_, WM_COMMAND, 31), IndexOf(frame_, WM_KEYUP, 'Q'));
        },
    });
}

TEST_F(MenuTest, AcceleratorModifiersMatchExactly) {
    quietAllowed_ = true;
    Run({
        [&] {
            take({});
            headless::Type("Q");  // Shift+Q is not the entry of Q
            headless::Press('Q', {VK_CONTROL});
            headless::Press('Z', {VK_CONTROL});  // no item: sent without a popup update
            headless::Press('Z', {VK_CONTROL, VK_SHIFT});
        },
        [&] {
            std::vector<Received> got = take({WM_INITMENUPOPUP, WM_COMMAND, WM_CHAR});
            ASSERT_EQ(got.size(), 4u);
            EXPECT_EQ(got[0].message, WM_CHAR);
            EXPECT_EQ(got[0].wParam, 'Q');
            EXPECT_EQ(got[1].message, WM_CHAR);  // Ctrl+Q
            EXPECT_EQ(got[1].wParam, 0x11);
            EXPECT_EQ(got[2].message, WM_COMMAND);
            EXPECT_EQ(got[2].wParam, 99);
            EXPECT_EQ(got[3].message, WM_CHAR);  // Ctrl+Shift+Z
            EXPECT_EQ(got[3].wParam, 0x1A);
            // An Alt accelerator: the command, no mnemonic beep, and Alt's
            // release does not select the bar.
            headless::Press('R', {VK_MENU});
        },
        [&] {
            std::vector<Received> got = take({WM_COMMAND, WM_SYSCHAR, WM_INITMENU});
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].wParam, 98);
            EXPECT_EQ(headless::Beeps(), 0);
        },
    });
}

TEST_F(MenuTest, NoAcceleratorWhileAMenuIsOpen) {
    quietAllowed_ = true;
    Run({
        [&] { headless::Press('V', {VK_MENU}); },
        [&] {
            ASSERT_TRUE(popupOpen());
            take({});
            HANDLE keys = LoadAccelerators(1, "Keys");
            MSG msg{};
            msg.hwnd = frame_;
            msg.message = WM_KEYDOWN;
            msg.wParam = VK_DELETE;
            EXPECT_EQ(TranslateAccelerator(frame_, keys, &msg), 0);
            headless::Press(VK_DELETE);  // not the menu's key either
        },
        [&] {
            EXPECT_TRUE(popupOpen());
            EXPECT_TRUE(take({WM_COMMAND, WM_KEYDOWN}).empty());
            headless::Press(VK_ESCAPE);
            headless::Press(VK_ESCAPE);
        },
        [&] {
            EXPECT_FALSE(popupOpen());
            EXPECT_TRUE(take({WM_COMMAND}).empty());
            // A table that was never loaded translates nothing.
            MSG msg{};
            msg.hwnd = frame_;
            msg.message = WM_KEYDOWN;
            msg.wParam = 'Q';
            EXPECT_EQ(TranslateAccelerator(frame_, 0, &msg), 0);
            EXPECT_EQ(LoadAccelerators(1, "Missing"), 0);
        },
    });
}

}  // namespace
}  // namespace menutest
