#include <gtest/gtest.h>

#include <string>

#include "headless/Headless.h"
#include "win/win.h"

namespace {

std::string typed;

LONG TypingProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CHAR:
            typed += static_cast<char>(wParam);
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            TextOut(dc, 0, 0, typed.c_str(), static_cast<SHORT>(typed.size()));
            EndPaint(h, &ps);
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(h, message, wParam, lParam);
    }
}

TEST(HeadlessSmoke, TypedTextIsPaintedAndReadBack) {
    headless::Start(320, 200);
    typed.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = TypingProc;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = "Typing";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND h = CreateWindow("Typing", "Smoke", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                          0, 0, 1, nullptr);
    ASSERT_TRUE(h);
    ShowWindow(h, SW_SHOWNORMAL);
    UpdateWindow(h);
    headless::Type("Hi");
    headless::PumpUntilIdle();
    EXPECT_EQ(typed, "Hi");
    // The 'H' has black ink in its first cell; the cells after the text stay white.
    bool ink = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) ink |= headless::Pixel(x, y) == 0x000000;
    EXPECT_TRUE(ink);
    EXPECT_EQ(headless::Pixel(40, 8), 0xFFFFFFu);
    EXPECT_EQ(headless::Title(), "Smoke");
}

}  // namespace
