// SPDX-License-Identifier: MIT
// A frame window with the menu bar "Test" and the accelerator table
// "Keys", run by a message loop of the usual form (TranslateAccelerator,
// then TranslateMessage and DispatchMessage) through a script of steps
// that act whenever the program waits for input, inside menu mode too.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/gdi/Framebuffer.h"
#include "platform/core/CoreTestSupport.h"
#include "win/win.h"

namespace menutest {

// Positions of the popups and of some items of the menu "Test".
enum { kFile = 0, kEdit = 1, kView = 2 };
enum { kOpenItem = 1, kGrayedItem = 3, kCheckedItem = 2 };

class MenuTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the loop through the steps; the desktop's close button ends it
    // after the last one unless the window is already gone.
    void Run(std::vector<std::function<void()>> steps);

    HMENU bar() const { return GetMenu(frame_); }
    HMENU popup(int position) const { return GetSubMenu(bar(), static_cast<SHORT>(position)); }
    // Where things are on the screen.
    win::PixelRect title(int position) const;
    static win::PixelRect popupRect();
    static win::PixelRect item(int index);
    static bool popupOpen() { return !popupRect().empty(); }

    // The messages of these kinds the frame received since the last call.
    std::vector<coretest::Received> take(std::initializer_list<WORD> messages);

    HWND frame_ = 0;
    // The frame's WM_INITMENUPOPUP for the View popup enables "&Quiet" (31)
    // only while this is set.
    bool quietAllowed_ = false;
    size_t seen_ = 0;
};

// Pixels.
uint32_t PixelAt(int x, int y);
int CountColor(const win::PixelRect &area, uint32_t color);
constexpr uint32_t kNavy = 0x000080, kGray = 0x808080;

}  // namespace menutest
