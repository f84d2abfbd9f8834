// SPDX-License-Identifier: MIT
#include "MenuTestSupport.h"

#include <string>

#include "core/System.h"
#include "core/menu/MenuBar.h"
#include "core/menu/MenuTracker.h"
#include "headless/Headless.h"

namespace menutest {
namespace {

// Sets up the frame, menu and accelerators that the menu tests act on, and drives them. SetUp
// registers this script and loads the menu from it into a new frame; Run loads the keys from the
// same script, so it works only between SetUp and TearDown. The script steps play the user while
// Run's loop waits for input. What the frame received is read back with take, and where things
// stand on the screen with title, popupRect and item.
const char kScript[] = R"rc(
Test MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&New", 1
        MENUITEM "&Open...\tCtrl+O", 2
        MENUITEM SEPARATOR
        MENUITEM "&Grayed", 3, GRAYED
        MENUITEM "E&xit", 4
    END
    POPUP "&Edit"
    BEGIN
        MENUITEM "Cu&t\tDel", 21
        MENUITEM "&Copy", 22
        MENUITEM "C&hecked", 23, CHECKED
    END
    POPUP "&View"
    BEGIN
        MENUITEM "&Quiet\tQ", 31
        MENUITEM "&Zoom", 32
    END
END

Keys ACCELERATORS
BEGIN
    "Q", 31                     // an item the View popup enables or grays
    VK_DELETE, 21, VIRTKEY      // Cut
    "R", 98, VIRTKEY, ALT       // no item
    "Z", 99, VIRTKEY, CONTROL   // no item
END
)rc";

}  // namespace

void MenuTest::SetUp() {
    coretest::StartDesktop(480, 320);
    std::string error;
    ASSERT_TRUE(win::RegisterResourceScript(kScript, &error)) << error;
    HMENU menu = LoadMenu(1, "Test");
    ASSERT_NE(menu, 0);
    frame_ = coretest::CreateTestWindow(
        "Test", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, menu,
        [this](HWND, WORD message, WPARAM wParam, LPARAM lParam) -> std::optional<LONG> {
            // The flag is read at each opening of the View popup, so a step can change
            // quietAllowed_ and see the effect the next time. The high word of lParam is nonzero
            // for a system menu, which is left alone.
            if (message == WM_INITMENUPOPUP && wParam == popup(kView) && HIWORD(lParam) == 0)
                EnableMenuItem(static_cast<HMENU>(wParam), 31,
                               quietAllowed_ ? MF_ENABLED : MF_GRAYED);
            // This is what makes GetMessage in Run return 0 and the loop end.
            if (message == WM_DESTROY) PostQuitMessage(0);
            return std::nullopt;
        });
    ASSERT_NE(frame_, 0);
    ShowWindow(frame_, SW_SHOWNORMAL);
    UpdateWindow(frame_);
}

void MenuTest::TearDown() {
    if (IsWindow(frame_)) DestroyWindow(frame_);
    win::ClearResources();
}

void MenuTest::Run(std::vector<std::function<void()>> steps) {
    steps.push_back([this] {
        if (IsWindow(frame_)) headless::CloseButton();
    });
    headless::Script(std::move(steps));
    HANDLE keys = LoadAccelerators(1, "Keys");
    ASSERT_NE(keys, 0);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // A key taken as an accelerator must not be translated and dispatched too, or it would act
        // twice.
        if (!TranslateAccelerator(frame_, keys, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    EXPECT_FALSE(headless::Stalled()) << "the loop was still waiting when the script ended";
    EXPECT_FALSE(IsWindow(frame_));
}

win::PixelRect MenuTest::title(int position) const {
    std::vector<win::PixelRect> titles = win::MenuTitlesOnScreen(win::Sys().windows.get(frame_));
    return position < static_cast<int>(titles.size()) ? titles[position] : win::PixelRect{};
}

win::PixelRect MenuTest::popupRect() {
    return win::MenuPopupOnScreen();
}
win::PixelRect MenuTest::item(int index) {
    return win::MenuPopupItemOnScreen(index);
}

// Every log entry passed over counts as seen, also those of kinds not asked for: after
// take({WM_COMMAND}) an earlier WM_INITMENUPOPUP can no longer be fetched. Kinds whose order
// matters belong in one call.
std::vector<coretest::Received> MenuTest::take(std::initializer_list<WORD> messages) {
    std::vector<coretest::Received> out;
    std::vector<coretest::Received> &log = coretest::Log();
    for (; seen_ < log.size(); ++seen_) {
        const coretest::Received &r = log[seen_];
        if (r.hwnd != frame_) continue;
        for (WORD m : messages)
            if (r.message == m) out.push_back(r);
    }
    return out;
}

uint32_t PixelAt(int x, int y) {
    return headless::Pixel(x, y);
}

int CountColor(const win::PixelRect &area, uint32_t color) {
    const win::Framebuffer &screen = headless::Screen();
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += screen.pixel(x, y) == color;
    return n;
}

}  // namespace menutest
