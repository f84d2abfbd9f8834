// SPDX-License-Identifier: MIT
#include "CoreTestSupport.h"

#include <map>
#include <ostream>

#include "core/System.h"

namespace coretest {
namespace {

// Gives test windows one shared procedure that logs each message and then offers it to the
// window's own handler, falling back to DefWindowProc. CreateTestWindow leaves the handler in
// `pending`, and TestProc files it under the new handle when WM_CREATE arrives. The log and the
// handlers are shared by the whole program, so a test calls StartDesktop first to reset them. The
// pixel helpers read the composed headless screen.
std::vector<Received> log;
// Messages sent before WM_CREATE find no entry here, so they are logged and go straight to
// DefWindowProc.
std::map<HWND, Handler> handlers;
Handler pending;  // for the window being created, until its WM_CREATE

LONG TestProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    // Logging comes first, so a message the handler swallows is still recorded, and messages sent
    // from inside a handler follow the one that caused them.
    log.push_back({h, message, wParam, lParam});
    if (message == WM_CREATE) handlers[h] = std::move(pending);
    auto it = handlers.find(h);
    if (it != handlers.end() && it->second) {
        // The handler may replace itself: run a copy.
        Handler handler = it->second;
        // The test is whether a result is present, not its value: a handler that returns 0 has
        // dealt with the message.
        if (std::optional<LONG> result = handler(h, message, wParam, lParam)) return *result;
    }
    return DefWindowProc(h, message, wParam, lParam);
}

}  // namespace

void StartDesktop(int width, int height) {
    headless::Start(width, height);
    log.clear();
    handlers.clear();
    pending = {};
    // The class has to be registered after headless::Start, in the window system that the call has
    // just set up.
    RegisterTestClass("Test", 0, COLOR_WINDOW + 1);
}

bool RegisterTestClass(const char *name, WORD style, HBRUSH background) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = TestProc;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

HWND CreateTestWindow(const char *className, DWORD style, int x, int y, int width, int height,
                      HWND parent, WORD id, Handler handler) {
    // Must be set before CreateWindow, which sends WM_CREATE before it returns.
    pending = std::move(handler);
    return CreateWindow(className, "", style, static_cast<SHORT>(x), static_cast<SHORT>(y),
                        static_cast<SHORT>(width), static_cast<SHORT>(height), parent, id, 0,
                        nullptr);
}

HWND CreateShownFrame(DWORD style, Handler handler, const char *className) {
    HWND h = CreateTestWindow(className, style, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0,
                              std::move(handler));
    if (!h) return 0;
    ShowWindow(h, SW_SHOWNORMAL);
    // Paints at once instead of waiting for the loop; the pump then works off whatever is still
    // queued.
    UpdateWindow(h);
    headless::PumpUntilIdle();
    return h;
}

void SetHandler(HWND window, Handler handler) {
    handlers[window] = std::move(handler);
}

// Hands out the log itself, not a copy, so a caller can also clear it.
std::vector<Received> &Log() {
    return log;
}

// Keeps the order of arrival. A window of 0 matches every window, and a message listed twice in
// the set is returned twice.
std::vector<Received> Filtered(std::initializer_list<WORD> messages, HWND window) {
    std::vector<Received> out;
    for (const Received &r : log) {
        if (window && r.hwnd != window) continue;
        for (WORD m : messages)
            if (r.message == m) out.push_back(r);
    }
    return out;
}

std::vector<WORD> MessagesOf(HWND window, std::initializer_list<WORD> messages) {
    std::vector<WORD> out;
    for (const Received &r : Filtered(messages, window)) out.push_back(r.message);
    return out;
}

// An unknown handle gives an empty rectangle.
win::PixelRect ClientOnScreen(HWND window) {
    win::WindowManager &wm = win::Sys().windows;
    const win::Window *w = wm.find(window);
    if (!w) return {};
    int x, y;
    wm.clientScreenOrigin(*w, &x, &y);
    return wm.clientRect(*w).offset(x, y);
}

// Grows the box by one-pixel squares: a single differing pixel at (5, 7) gives (5, 7)-(6, 8), and
// none at all leaves it empty.
win::PixelRect InkBox(const win::PixelRect &area, uint32_t background) {
    const win::Framebuffer &screen = headless::Screen();
    win::PixelRect box;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (screen.pixel(x, y) != background) box = box.unite({x, y, x + 1, y + 1});
    return box;
}

int CountOther(const win::PixelRect &area, uint32_t color) {
    const win::Framebuffer &screen = headless::Screen();
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += screen.pixel(x, y) != color;
    return n;
}

void Fill(HDC dc, const RECT &rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

}  // namespace coretest

namespace win {
// Defined in PixelRect's own namespace because gtest finds PrintTo by argument-dependent lookup.
void PrintTo(const PixelRect &r, std::ostream *os) {
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
}  // namespace win
