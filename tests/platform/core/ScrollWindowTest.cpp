// SPDX-License-Identifier: MIT
// ScrollWindow as a text view uses it: the text area of a 640 x 400
// client (the bottom strip holds two children) scrolled by one line or one
// column, with the text area as both the scroll and the clip rectangle,
// then the uncovered strip painted at once with UpdateWindow.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

using namespace coretest;
using win::PixelRect;

namespace {

const int kCharWidth = 8, kLineHeight = 16;
const RECT kTextRect{0, 0, 640, 383};

// Each character cell of the document has its own colour.
COLORREF CellColor(int column, int line) {
    return RGB((column * 3) & 0xFF, (line * 10) & 0xFF, (column * 7 + line * 13) & 0xFF);
}

struct View {
    int topLine = 5, leftColumn = 5;
};

// Paints the cells that the paint rectangle touches, as a text view does.
void PaintCells(HWND h, const View &view) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    for (int row = ps.rcPaint.top / kLineHeight; row <= ps.rcPaint.bottom / kLineHeight; ++row)
        for (int c = ps.rcPaint.left / kCharWidth; c <= ps.rcPaint.right / kCharWidth; ++c) {
            RECT cell{static_cast<SHORT>(c * kCharWidth), static_cast<SHORT>(row * kLineHeight),
                      static_cast<SHORT>((c + 1) * kCharWidth),
                      static_cast<SHORT>((row + 1) * kLineHeight)};
            Fill(dc, cell, CellColor(view.leftColumn + c, view.topLine + row));
        }
    EndPaint(h, &ps);
}

// Pixels of the text area that differ from a fresh painting of the view.
int DifferencesFromView(const View &view) {
    const win::Framebuffer &screen = headless::Screen();
    int n = 0;
    for (int y = kTextRect.top; y < kTextRect.bottom; ++y)
        for (int x = kTextRect.left; x < kTextRect.right; ++x)
            n += screen.pixel(x, y) !=
                 win::PixelFromColorRef(
                     CellColor(view.leftColumn + x / kCharWidth, view.topLine + y / kLineHeight));
    return n;
}

struct ScrollCase {
    WORD key;
    int dx, dy;
    PixelRect uncovered;
};

TEST(ScrollWindow, MovesTheTextAreaAndInvalidatesExactlyWhatItUncovered) {
    const ScrollCase cases[] = {
        {VK_UP, 0, +kLineHeight, {0, 0, 640, 16}},
        {VK_DOWN, 0, -kLineHeight, {0, 367, 640, 383}},
        {VK_LEFT, +kCharWidth, 0, {0, 0, 8, 383}},
        {VK_RIGHT, -kCharWidth, 0, {632, 0, 640, 383}},
    };
    for (const ScrollCase &c : cases) {
        SCOPED_TRACE(c.key);
        StartDesktop(657, 400);
        View view;
        struct {
            PixelRect update{-1, -1, -1, -1};
            int unmoved = -1, changedOutside = -1;
            POINT caret{};
        } seen;
        HWND frame = CreateShownFrame(
            WS_OVERLAPPEDWINDOW | WS_VSCROLL,
            [&](HWND h, WORD message, WPARAM wParam, LPARAM) -> std::optional<LONG> {
                if (message == WM_PAINT) {
                    PaintCells(h, view);
                    return 0;
                }
                if (message != WM_KEYDOWN || wParam != c.key) return std::nullopt;
                win::Framebuffer before = headless::Screen();
                ScrollWindow(h, static_cast<SHORT>(c.dx), static_cast<SHORT>(c.dy), &kTextRect,
                             &kTextRect);
                RECT update;
                GetUpdateRect(h, &update, FALSE);
                seen.update = ToPixel(update);
                GetCaretPos(&seen.caret);
                const win::Framebuffer &after = headless::Screen();
                seen.unmoved = seen.changedOutside = 0;
                for (int y = 0; y < after.height(); ++y)
                    for (int x = 0; x < after.width(); ++x) {
                        if (ToPixel(kTextRect).contains(x, y)) {
                            if (c.uncovered.contains(x, y)) continue;
                            seen.unmoved += after.pixel(x, y) != before.pixel(x - c.dx, y - c.dy);
                        } else {
                            seen.changedOutside += after.pixel(x, y) != before.pixel(x, y);
                        }
                    }
                view.topLine -= c.dy / kLineHeight;
                view.leftColumn -= c.dx / kCharWidth;
                UpdateWindow(h);
                return 0;
            });
        // The bottom strip: a scroll bar and a bordered display, as beside a text area.
        CreateTestWindow("scrollbar", WS_CHILD | WS_VISIBLE, 0, 383, 525, 17, frame, 2);
        CreateTestWindow("Test", WS_CHILD | WS_VISIBLE | WS_BORDER, 525, 383, 115, 17, frame, 1);
        CreateCaret(frame, 0, 2, kLineHeight);  // hidden: it would invert pixels
        SetCaretPos(80, 160);
        headless::PumpUntilIdle();
        ASSERT_EQ(DifferencesFromView(view), 0);

        headless::Press(c.key);
        headless::PumpUntilIdle();
        EXPECT_EQ(seen.update, c.uncovered);
        EXPECT_EQ(seen.unmoved, 0) << "pixels that did not move with the contents";
        EXPECT_EQ(seen.changedOutside, 0) << "pixels outside the text area changed";
        EXPECT_EQ(seen.caret.x, 80 + c.dx);
        EXPECT_EQ(seen.caret.y, 160 + c.dy);
        EXPECT_EQ(DifferencesFromView(view), 0) << "after painting the uncovered strip";
        RECT update;
        EXPECT_FALSE(GetUpdateRect(frame, &update, FALSE));
        if (HasFailure()) headless::SaveScreen("ScrollWindow-" + std::to_string(c.key));
    }
}

// A strip still waiting to be painted moves with the contents, so that the
// paint that follows covers it where it went.
TEST(ScrollWindow, AnAreaWaitingForPaintMovesWithTheContents) {
    StartDesktop(657, 400);
    HWND frame = CreateShownFrame(WS_OVERLAPPEDWINDOW | WS_VSCROLL);
    RECT row{0, 32, 640, 48};
    InvalidateRect(frame, &row, FALSE);
    ScrollWindow(frame, 0, -kLineHeight, &kTextRect, &kTextRect);
    RECT update;
    GetUpdateRect(frame, &update, FALSE);
    // The bounding box of the moved row (16..32) and the uncovered one (367..383).
    EXPECT_EQ(ToPixel(update), (PixelRect{0, 16, 640, 383}));
}

}  // namespace
