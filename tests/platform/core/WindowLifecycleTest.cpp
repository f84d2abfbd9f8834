// SPDX-License-Identifier: MIT
// A window's life through the message path: WM_SIZE and the focus on the
// first ShowWindow, the order of WM_KILLFOCUS and WM_SETFOCUS, resizing by
// the desktop, closing from the desktop's close button, and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"

using namespace coretest;
using win::PixelRect;

namespace {

// A window that is not in the list appears as its number, so an unexpected one shows up in the
// failed comparison instead of vanishing. Handle 0 becomes "none".
std::string Name(HWND h, const std::vector<std::pair<HWND, const char *>> &names) {
    for (const auto &[handle, name] : names)
        if (handle == h) return name;
    return h ? std::to_string(h) : "none";
}

// The log's focus messages as "window kill|set other".
std::vector<std::string> FocusTrace(const std::vector<std::pair<HWND, const char *>> &names) {
    std::vector<std::string> out;
    // wParam names the other window of the exchange: the one that gets the focus for WM_KILLFOCUS,
    // the one that lost it for WM_SETFOCUS. The log's order is kept, so the trace also proves
    // which message came first.
    for (const Received &r : Filtered({WM_SETFOCUS, WM_KILLFOCUS}))
        out.push_back(Name(r.hwnd, names) + (r.message == WM_SETFOCUS ? " set " : " kill ") +
                      Name(r.wParam, names));
    return out;
}

TEST(WindowLifecycle, TheFirstShowWindowSendsTheSizeAndGivesTheFocus) {
    // 337 is the 320-pixel client area checked below plus the 17-pixel scroll bar.
    StartDesktop(337, 200);
    HWND h = CreateTestWindow("Test", WS_OVERLAPPEDWINDOW | WS_VSCROLL, CW_USEDEFAULT, 0,
                              CW_USEDEFAULT, 0, 0, 0);
    EXPECT_TRUE(MessagesOf(h, {WM_SIZE, WM_SETFOCUS}).empty()) << "nothing before ShowWindow";
    ShowWindow(h, SW_SHOWNORMAL);
    std::vector<Received> sizes = Filtered({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, SIZENORMAL);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 320) << "the client area, beside the scroll bar";
    EXPECT_EQ(HIWORD(sizes[0].lParam), 200);
    EXPECT_EQ(FocusTrace({{h, "frame"}}), std::vector<std::string>{"frame set none"});
    EXPECT_EQ(GetFocus(), h);
    // The log is not cleared before this second call, so the total of 2 is the one WM_SIZE and one
    // WM_SETFOCUS from the first.
    ShowWindow(h, SW_SHOWNORMAL);
    EXPECT_EQ(Filtered({WM_SIZE, WM_SETFOCUS}).size(), 2u) << "nothing new the second time";
}

TEST(WindowLifecycle, TheFocusLeavesOneWindowBeforeItReachesTheNext) {
    StartDesktop(320, 200);
    HWND frame = CreateShownFrame();
    HWND child = CreateTestWindow("Test", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame, 1);
    // Made without WS_VISIBLE, so it takes the focus only when ShowWindow is called on it further
    // down.
    HWND popup = CreateTestWindow("Test", WS_POPUP | WS_BORDER, 50, 50, 100, 80, frame, 0);
    std::vector<std::pair<HWND, const char *>> names{
        {frame, "frame"}, {child, "child"}, {popup, "popup"}};
    Log().clear();
    EXPECT_EQ(SetFocus(child), frame);
    // SetFocus returns the window that had the focus before. Setting it again on the same window
    // returns that window and must add no messages, so the trace still has two entries after both
    // calls.
    EXPECT_EQ(SetFocus(child), child);
    EXPECT_EQ(FocusTrace(names), (std::vector<std::string>{"frame kill child", "child set frame"}));
    Log().clear();
    EXPECT_EQ(SetFocus(frame), child);
    EXPECT_EQ(FocusTrace(names), (std::vector<std::string>{"child kill frame", "frame set child"}));
    Log().clear();
    ShowWindow(popup, SW_SHOWNORMAL);
    EXPECT_EQ(GetFocus(), popup);
    EXPECT_EQ(FocusTrace(names), (std::vector<std::string>{"frame kill popup", "popup set frame"}));
    Log().clear();
    // The popup holds the focus when it goes, so the system must pass it on; the frame gets
    // exactly one WM_SETFOCUS.
    DestroyWindow(popup);
    EXPECT_EQ(GetFocus(), frame) << "back to the owner";
    EXPECT_EQ(MessagesOf(frame, {WM_SETFOCUS}).size(), 1u);
}

struct ResizeCase {
    const char *name;
    WORD classStyle;
    int width, height;  // the desktop's new size
    PixelRect painted;  // the paint rectangle that follows (empty: no paint)
};

// The frame starts with a 320 x 200 client area beside its 17-pixel bar.
TEST(WindowLifecycle, ResizingSendsTheNewSizeAndPaintsWhatNeedsIt) {
    // The client width is the desktop's minus 17. Going from 337 to 417 moves its edge from 320 to
    // 400, and only that new strip is painted, including the place where the bar stood. Narrowing
    // uncovers nothing, so no paint follows. The redraw styles make the whole client area invalid
    // instead.
    const ResizeCase cases[] = {
        {"wider", 0, 417, 200, {320, 0, 400, 200}},
        {"taller", 0, 337, 260, {0, 200, 320, 260}},
        {"narrower", 0, 300, 200, {}},
        {"wider, redrawn whole", CS_HREDRAW | CS_VREDRAW, 417, 200, {0, 0, 400, 200}},
        {"taller, redrawn whole", CS_HREDRAW | CS_VREDRAW, 337, 260, {0, 0, 320, 260}},
    };
    for (const ResizeCase &c : cases) {
        SCOPED_TRACE(c.name);
        StartDesktop(337, 200);
        // Each case starts a new desktop, so the same class name can be registered again with that
        // case's style.
        ASSERT_TRUE(RegisterTestClass("Sized", c.classStyle, COLOR_WINDOW + 1));
        std::vector<PixelRect> paints;
        CreateShownFrame(
            WS_OVERLAPPEDWINDOW | WS_VSCROLL,
            [&](HWND h, WORD message, WPARAM, LPARAM) -> std::optional<LONG> {
                // Other messages go on to their usual handling. BeginPaint validates the region;
                // without it WM_PAINT would keep coming and the pump would not become idle.
                if (message != WM_PAINT) return std::nullopt;
                PAINTSTRUCT ps;
                BeginPaint(h, &ps);
                paints.push_back(ToPixel(ps.rcPaint));
                EndPaint(h, &ps);
                return 0;
            },
            "Sized");
        // Drops what creating and showing the frame left behind, so that only the resize is
        // counted.
        Log().clear();
        paints.clear();
        headless::Resize(c.width, c.height);
        headless::PumpUntilIdle();
        std::vector<Received> sizes = Filtered({WM_SIZE});
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(LOWORD(sizes[0].lParam), c.width - 17);
        EXPECT_EQ(HIWORD(sizes[0].lParam), c.height);
        EXPECT_EQ(paints,
                  c.painted.empty() ? std::vector<PixelRect>{} : std::vector<PixelRect>{c.painted});
        // Where the bar stood is window again; the bar is at the new edge.
        EXPECT_EQ(CountOther({0, 0, c.width - 17, c.height}, kWhite), 0);
        // Nine pixels in from the right edge is about the middle of the bar: at width 417 it is x
        // = 408, within 400 to 416.
        EXPECT_EQ(headless::Pixel(c.width - 9, 100), 0xC0C0C0u) << "the bar's shaft";
        if (HasFailure()) headless::SaveScreen(std::string("Resize-") + c.name);
    }
}

struct CloseCase {
    const char *name;
    bool handlesClose;  // the window answers WM_CLOSE itself and stays
};

TEST(WindowLifecycle, TheCloseButtonAsksTheWindowThroughTheSystemCommand) {
    const CloseCase cases[] = {{"left to DefWindowProc", false}, {"kept open", true}};
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.name);
        StartDesktop(320, 200);
        HWND h = CreateShownFrame(WS_OVERLAPPEDWINDOW,
                                  [&](HWND, WORD message, WPARAM, LPARAM) -> std::optional<LONG> {
                                      // Returning 0 answers the message here, so the default
                                      // handling, which would destroy the window, is not reached.
                                      if (message == WM_CLOSE && c.handlesClose) return 0;
                                      if (message == WM_DESTROY) PostQuitMessage(3);
                                      return std::nullopt;
                                  });
        Log().clear();
        headless::CloseButton();
        MSG m;
        int loops = 0;
        // GetMessage returns 0 for WM_QUIT, which only the case that destroys the window posts.
        // The count is a guard against an endless loop.
        while (GetMessage(&m, 0, 0, 0) && ++loops < 100) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        std::vector<Received> seen = Filtered({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}, h);
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[0].message, WM_SYSCOMMAND);
        // The system uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are masked
        // off before comparing.
        EXPECT_EQ(seen[0].wParam & 0xFFF0, SC_CLOSE);
        EXPECT_EQ(seen[1].message, WM_CLOSE);
        if (c.handlesClose) {
            EXPECT_EQ(seen.size(), 2u);
            EXPECT_TRUE(IsWindow(h));
            EXPECT_TRUE(headless::Stalled()) << "the loop ran on until the test had no input";
        } else {
            ASSERT_EQ(seen.size(), 3u);
            EXPECT_EQ(seen[2].message, WM_DESTROY);
            EXPECT_FALSE(IsWindow(h));
            // GetMessage fills in the message before it returns 0, so m still holds WM_QUIT and
            // the exit code given to PostQuitMessage.
            EXPECT_EQ(m.message, WM_QUIT);
            EXPECT_EQ(m.wParam, 3);
        }
    }
}

TEST(WindowLifecycle, DestroyWindowSendsWmDestroyToOwnedWindowsTheWindowAndItsChildren) {
    StartDesktop(320, 200);
    HWND frame = CreateShownFrame();
    HWND child = CreateTestWindow("Test", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame, 1);
    HWND grandchild = CreateTestWindow("Test", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, child, 1);
    HWND popup = CreateTestWindow("Test", WS_POPUP | WS_VISIBLE, 50, 50, 60, 60, frame, 0);
    // Left waiting in the queue while its window is destroyed; the pump at the end of the test
    // must not deliver it.
    PostMessage(child, WM_USER, 0, 0);
    Log().clear();
    EXPECT_TRUE(DestroyWindow(frame));
    std::vector<HWND> order;
    for (const Received &r : Filtered({WM_DESTROY})) order.push_back(r.hwnd);
    // The owned popup goes first although it was made last. After it each parent hears of its
    // destruction before its child does.
    EXPECT_EQ(order, (std::vector<HWND>{popup, frame, child, grandchild}));
    for (HWND h : {frame, child, grandchild, popup}) EXPECT_FALSE(IsWindow(h)) << h;
    EXPECT_FALSE(DestroyWindow(frame));
    Log().clear();
    headless::PumpUntilIdle();
    EXPECT_TRUE(Log().empty()) << "what was posted to a destroyed window is not delivered";
}

}  // namespace
