// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "headless/Headless.h"
#include "win/win.h"

namespace {

// Text gathered from WM_CHAR and drawn by WM_PAINT in TypingProc. Both tests share it, so each
// clears it before creating its window; otherwise the second would start with the first one's
// text.
std::string typed;

LONG TypingProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CHAR:
            typed += static_cast<char>(wParam);
            // Typing only records the character and marks the whole client area stale; the drawing
            // is left to WM_PAINT, which redraws the full string from the top left corner.
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint also validates the update region; without it WM_PAINT would keep coming
            // back and the queue would never run dry.
            HDC dc = BeginPaint(h, &ps);
            TextOut(dc, 0, 0, typed.c_str(), static_cast<SHORT>(typed.size()));
            EndPaint(h, &ps);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(h, message, wParam, lParam);
    }
}

TEST(HeadlessSmoke, TypedTextIsPaintedAndReadBack) {
    headless::Start(320, 200);
    typed.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = TypingProc;
    // A system colour index is passed as a class brush with one added, so that index 0 is not
    // mistaken for a null brush.
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = "Typing";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND h = CreateWindow("Typing", "Smoke", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT,
                          0, 0, 0, 1, nullptr);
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
    // With cells 8 pixels wide, "Hi" fills x 0 to 15, so x 40 lies well past the text.
    EXPECT_EQ(headless::Pixel(40, 8), 0xFFFFFFu);
    EXPECT_EQ(headless::Title(), "Smoke");
}

// Reads a PNG file back as 0x00RRGGBB pixels.
bool ReadPng(const std::string &path, int *width, int *height, std::vector<uint32_t> *pixels) {
    // The outputs are written only after both libpng calls succeed, so a failed read leaves them
    // as they were.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set between the two calls: the first fills in the file's own format, and replacing it makes
    // libpng convert to three bytes per pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    pixels->clear();
    // Rows are packed without padding, so one index can walk the whole image. Bytes 0x12, 0x34,
    // 0x56 become 0x123456.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        pixels->push_back((rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2]);
    return true;
}

// The screen saved on request, and every presented frame with the dump
// switch set, read back pixel for pixel.
TEST(HeadlessSmoke, TheScreenIsSavedAsPng) {
    // The process id keeps test processes running at the same time out of each other's directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tamsa-png-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "frames");
    setenv("TAMSA_TEST_ARTIFACTS", dir.c_str(), 1);
    setenv("TAMSA_HEADLESS_DUMP", (dir / "frames").c_str(), 1);
    headless::Start(64, 48);
    // Cleared once Start has run, so that desktops started later in this process do not inherit
    // the switch.
    unsetenv("TAMSA_HEADLESS_DUMP");
    typed.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = TypingProc;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = "Typing";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND h = CreateWindow("Typing", "Png", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                          0, 0, 1, nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    headless::Type("Ab");
    headless::PumpUntilIdle();

    std::string path = headless::SaveScreen("smoke");
    unsetenv("TAMSA_TEST_ARTIFACTS");
    EXPECT_EQ(path, (dir / "smoke.png").string());
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(ReadPng(path, &width, &height, &pixels));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    EXPECT_EQ(pixels, headless::Screen().pixels());

    // The last frame dumped is the screen as it was last presented.
    std::vector<std::filesystem::path> frames;
    for (const auto &entry : std::filesystem::directory_iterator(dir / "frames"))
        frames.push_back(entry.path());
    ASSERT_FALSE(frames.empty());
    // Directory iteration has no defined order; the last frame is found by sorting, which relies
    // on file names that sort in the order of presentation.
    std::sort(frames.begin(), frames.end());
    ASSERT_TRUE(ReadPng(frames.back().string(), &width, &height, &pixels));
    EXPECT_EQ(pixels, headless::Screen().pixels());
    std::filesystem::remove_all(dir);
}

}  // namespace
