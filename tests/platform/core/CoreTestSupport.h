// SPDX-License-Identifier: MIT
// Test windows for the core's tests: windows whose procedures are the
// test's own lambdas, a log of every message they receive in order, and
// pixel helpers over the composed headless screen.
#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

#include "core/gdi/Framebuffer.h"
#include "headless/Headless.h"
#include "win/win.h"

namespace coretest {

struct Received {
    HWND hwnd;
    WORD message;
    WPARAM wParam;
    LPARAM lParam;
};

// A window's own handling of a message; nullopt passes it on to
// DefWindowProc.
using Handler = std::function<std::optional<LONG>(HWND, WORD, WPARAM, LPARAM)>;

// A fresh window system on a headless screen, with the class "Test"
// registered (no class style, background COLOR_WINDOW + 1).
void StartDesktop(int width, int height);
// Registers a class whose windows log their messages and run the handler
// they were created with.
bool RegisterTestClass(const char *name, WORD style, HBRUSH background);
HWND CreateTestWindow(const char *className, DWORD style, int x, int y, int width, int height,
                      HWND parent, WORD id, Handler handler = {});
// The frame window (the first overlapped window fills the screen), shown
// and painted once.
HWND CreateShownFrame(DWORD style = WS_OVERLAPPEDWINDOW, Handler handler = {},
                      const char *className = "Test");
// Replaces the handler of a window made by CreateTestWindow.
void SetHandler(HWND window, Handler handler);

std::vector<Received> &Log();
// The messages of the log (of one window, when given) that are in the set.
std::vector<Received> Filtered(std::initializer_list<WORD> messages, HWND window = 0);
std::vector<WORD> MessagesOf(HWND window, std::initializer_list<WORD> messages);

// Pixels, in screen coordinates.
win::PixelRect ClientOnScreen(HWND window);  // the client area
// The bounding box of the pixels in area that differ from background.
win::PixelRect InkBox(const win::PixelRect &area, uint32_t background);
// How many pixels of the area are not of the colour.
int CountOther(const win::PixelRect &area, uint32_t color);
// A solid fill through a device context, from a fresh brush.
void Fill(HDC dc, const RECT &rect, COLORREF color);

inline win::PixelRect ToPixel(const RECT &r) {
    return {r.left, r.top, r.right, r.bottom};
}
inline RECT ToRect(const win::PixelRect &r) {
    return RECT{static_cast<SHORT>(r.left), static_cast<SHORT>(r.top), static_cast<SHORT>(r.right),
                static_cast<SHORT>(r.bottom)};
}

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

}  // namespace coretest

// gtest prints PixelRect values in failure messages through this.
namespace win {
void PrintTo(const PixelRect &r, std::ostream *os);
}
