// SPDX-License-Identifier: MIT
// Scroll bars through the mouse: a window's own vertical bar and a
// horizontal "scrollbar" control, as a text view has them. Range and
// position, the codes a press sends and repeats on the virtual clock, the
// thumb drag, and where the parts are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/System.h"

using namespace coretest;
using win::PixelRect;

namespace {

const int kBar = 17;  // the width of a bar and the length of an arrow

// A frame of 640 x 400 client pixels beside its own vertical bar, and a
// horizontal bar control along the bottom of the client area.
struct Bars {
    HWND frame = 0, control = 0;
};

Bars StartWithBars() {
    StartDesktop(640 + kBar, 400);
    Bars b;
    b.frame = CreateShownFrame(WS_OVERLAPPEDWINDOW | WS_VSCROLL);
    b.control = CreateTestWindow("scrollbar", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 383, 525, kBar,
                                 b.frame, 2);
    headless::PumpUntilIdle();
    Log().clear();
    return b;
}

struct BarCase {
    const char *name;
    bool control;  // the control along the bottom, else the window's own bar
    bool vertical;
    PixelRect screen;  // where the bar lies
    int travel;        // the thumb's travel along the shaft
};

const BarCase kBars[] = {
    {"the window's own vertical bar", false, true, {640, 0, 657, 400}, 400 - 3 * kBar},
    {"a horizontal bar control", true, false, {0, 383, 525, 400}, 525 - 3 * kBar},
};

HWND Owner(const Bars &b, const BarCase &c) {
    return c.control ? b.control : b.frame;
}
SHORT Which(const BarCase &c) {
    return c.control ? SB_CTL : SB_VERT;
}

// The screen point 'along' pixels from the bar's start, on its middle line.
POINT At(const BarCase &c, int along) {
    int mx = (c.screen.left + c.screen.right) / 2, my = (c.screen.top + c.screen.bottom) / 2;
    return c.vertical ? POINT{static_cast<SHORT>(mx), static_cast<SHORT>(c.screen.top + along)}
                      : POINT{static_cast<SHORT>(c.screen.left + along), static_cast<SHORT>(my)};
}
int Length(const BarCase &c) {
    return c.vertical ? c.screen.height() : c.screen.width();
}

struct Notification {
    WORD code;
    WORD position;
    bool operator==(const Notification &) const = default;
};
void PrintTo(const Notification &n, std::ostream *os) {
    *os << n.code << "@" << n.position;
}

// The scroll messages the frame received from the bar, checking that each
// names the bar as it should.
std::vector<Notification> Notifications(const Bars &b, const BarCase &c) {
    std::vector<Notification> out;
    for (const Received &r : Filtered({WM_VSCROLL, WM_HSCROLL}, b.frame)) {
        EXPECT_EQ(r.message, c.vertical ? WM_VSCROLL : WM_HSCROLL);
        EXPECT_EQ(HIWORD(r.lParam), c.control ? b.control : 0) << "the bar's handle";
        out.push_back({r.wParam, LOWORD(r.lParam)});
    }
    return out;
}

TEST(ScrollBar, RangeAndPositionAreKeptWithinTheRange) {
    for (const BarCase &c : kBars) {
        SCOPED_TRACE(c.name);
        Bars b = StartWithBars();
        HWND h = Owner(b, c);
        SetScrollRange(h, Which(c), 0, 10, TRUE);
        SHORT lo = -1, hi = -1;
        GetScrollRange(h, Which(c), &lo, &hi);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 10);
        EXPECT_EQ(SetScrollPos(h, Which(c), 3, TRUE), 0);
        EXPECT_EQ(GetScrollPos(h, Which(c)), 3);
        EXPECT_EQ(SetScrollPos(h, Which(c), 15, TRUE), 3);
        EXPECT_EQ(GetScrollPos(h, Which(c)), 10);
        SetScrollPos(h, Which(c), -2, FALSE);
        EXPECT_EQ(GetScrollPos(h, Which(c)), 0);
        SetScrollPos(h, Which(c), 9, FALSE);
        SetScrollRange(h, Which(c), 2, 4, TRUE);
        EXPECT_EQ(GetScrollPos(h, Which(c)), 4);
        GetScrollRange(h, Which(c), &lo, &hi);
        EXPECT_EQ(lo, 2);
        EXPECT_EQ(hi, 4);
    }
}

struct PressCase {
    const char *part;
    int along;  // from the bar's start; negative: from its end
    WORD code;
};

// With the thumb in the middle (position 5 of 0 to 10).
const PressCase kPresses[] = {
    {"the up or left arrow", 8, SB_LINEUP},
    {"the down or right arrow", -9, SB_LINEDOWN},
    {"the shaft before the thumb", 100, SB_PAGEUP},
    {"the shaft after the thumb", -100, SB_PAGEDOWN},
};

TEST(ScrollBar, APressSendsItsCodeAndRepeatsItOnTheClockUntilReleased) {
    for (const BarCase &c : kBars)
        for (const PressCase &p : kPresses) {
            SCOPED_TRACE(std::string(c.name) + ", " + p.part);
            Bars b = StartWithBars();
            SetScrollRange(Owner(b, c), Which(c), 0, 10, FALSE);
            SetScrollPos(Owner(b, c), Which(c), 5, FALSE);
            POINT pt = At(c, p.along >= 0 ? p.along : Length(c) + p.along);
            auto count = [&] {
                headless::PumpUntilIdle();
                return Notifications(b, c).size();
            };
            headless::MouseMove(pt.x, pt.y);
            headless::MouseDown(pt.x, pt.y);
            EXPECT_EQ(count(), 1u) << "at once";
            headless::AdvanceClock(399);
            EXPECT_EQ(count(), 1u) << "not before the delay";
            headless::AdvanceClock(1);
            EXPECT_EQ(count(), 2u) << "after the delay";
            headless::AdvanceClock(49);
            EXPECT_EQ(count(), 2u);
            headless::AdvanceClock(1);
            EXPECT_EQ(count(), 3u) << "every 50 ms";
            headless::AdvanceClock(50);
            EXPECT_EQ(count(), 4u);
            headless::MouseUp(pt.x, pt.y);
            headless::AdvanceClock(500);
            EXPECT_EQ(count(), 5u) << "nothing after the release";
            std::vector<Notification> expected(4, Notification{p.code, 0});
            expected.push_back({SB_ENDSCROLL, 0});
            EXPECT_EQ(Notifications(b, c), expected);
            // The repeats come from timer messages through the window's queue.
            if (!c.control) {
                EXPECT_EQ(MessagesOf(b.frame, {WM_TIMER}).size(), 3u);
            }
        }
}

TEST(ScrollBar, DraggingTheThumbTracksItsPositionAndReportsWhereItWasDropped) {
    for (const BarCase &c : kBars) {
        SCOPED_TRACE(c.name);
        Bars b = StartWithBars();
        SetScrollRange(Owner(b, c), Which(c), 0, 10, TRUE);
        // The thumb stands at the shaft's start; it is grabbed 8 pixels in.
        auto pointer = [&](int position) {
            return At(c, kBar + 8 + (position * c.travel + 5) / 10);
        };
        POINT grab = pointer(0);
        headless::MouseMove(grab.x, grab.y);
        headless::MouseDown(grab.x, grab.y);
        for (int position : {1, 3, 5}) {
            POINT pt = pointer(position);
            headless::MouseMove(pt.x, pt.y);
            headless::PumpUntilIdle();
        }
        // The thumb is drawn where it is dragged to: its leading edge is black.
        POINT edge = At(c, kBar + 5 * c.travel / 10);
        EXPECT_EQ(headless::Pixel(edge.x, edge.y), kBlack);
        POINT drop = pointer(5);
        headless::MouseUp(drop.x, drop.y);
        headless::PumpUntilIdle();
        EXPECT_EQ(Notifications(b, c), (std::vector<Notification>{{SB_THUMBTRACK, 1},
                                                                  {SB_THUMBTRACK, 3},
                                                                  {SB_THUMBTRACK, 5},
                                                                  {SB_THUMBPOSITION, 5},
                                                                  {SB_ENDSCROLL, 0}}));
        EXPECT_EQ(GetScrollPos(Owner(b, c), Which(c)), 0) << "the owner sets the position";

        // The owner moves the thumb; grabbed where it now stands, it follows
        // the pointer from there, not from where the last drag left it.
        SetScrollPos(Owner(b, c), Which(c), 8, TRUE);
        headless::PumpUntilIdle();
        Log().clear();
        POINT again = pointer(8), further = pointer(9);
        headless::MouseMove(again.x, again.y);
        headless::MouseDown(again.x, again.y);
        headless::MouseMove(further.x, further.y);
        headless::MouseUp(further.x, further.y);
        headless::PumpUntilIdle();
        EXPECT_EQ(Notifications(b, c), (std::vector<Notification>{{SB_THUMBTRACK, 9},
                                                                  {SB_THUMBPOSITION, 9},
                                                                  {SB_ENDSCROLL, 0}}));
    }
}

// A bar is drawn again only when its range or position changed: a spot
// painted over its shaft stays through a redraw asked for that changes
// nothing, and goes when the thumb moves.
TEST(ScrollBar, IsDrawnAgainOnlyWhenItLooksDifferent) {
    const uint32_t spotColour = 0x123456;
    for (const BarCase &c : kBars) {
        SCOPED_TRACE(c.name);
        Bars b = StartWithBars();
        SetScrollRange(Owner(b, c), Which(c), 0, 10, TRUE);
        SetScrollPos(Owner(b, c), Which(c), 5, TRUE);
        headless::PumpUntilIdle();
        win::Window &frame = win::Sys().windows.get(b.frame);
        POINT shaft = At(c, kBar + 2);
        int x = shaft.x - frame.rect.left, y = shaft.y - frame.rect.top;
        win::Sys().screen.surface(frame).setPixel(x, y, spotColour);
        win::Sys().screen.markSurfaceDirty(frame.handle, {x, y, x + 1, y + 1});
        SetScrollRange(Owner(b, c), Which(c), 0, 10, TRUE);
        SetScrollPos(Owner(b, c), Which(c), 5, TRUE);
        headless::PumpUntilIdle();
        EXPECT_EQ(headless::Screen().pixel(shaft.x, shaft.y), spotColour);
        SetScrollPos(Owner(b, c), Which(c), 6, TRUE);
        headless::PumpUntilIdle();
        EXPECT_NE(headless::Screen().pixel(shaft.x, shaft.y), spotColour);
    }
}

// Along the bar's middle line, the shaft shows black only at the two edges
// of the thumb; the arrows carry their black glyphs on the button face.
TEST(ScrollBar, ArrowsShaftAndThumbAreDrawnWhereTheyBelong) {
    const uint32_t face = 0xC0C0C0;
    for (const BarCase &c : kBars)
        for (int position : {0, 5, 10}) {
            SCOPED_TRACE(std::string(c.name) + ", position " + std::to_string(position));
            Bars b = StartWithBars();
            SetScrollRange(Owner(b, c), Which(c), 0, 10, FALSE);
            SetScrollPos(Owner(b, c), Which(c), static_cast<SHORT>(position), TRUE);
            headless::PumpUntilIdle();
            const win::Framebuffer &screen = headless::Screen();
            std::vector<int> black;
            for (int along = kBar; along < Length(c) - kBar; ++along) {
                POINT pt = At(c, along);
                if (screen.pixel(pt.x, pt.y) == kBlack) black.push_back(along);
            }
            int lead = kBar + position * c.travel / 10;
            EXPECT_EQ(black, (std::vector<int>{lead, lead + kBar - 1}));
            for (int along : {kBar / 2, Length(c) - kBar / 2 - 1}) {
                POINT centre = At(c, along);
                EXPECT_EQ(screen.pixel(centre.x, centre.y), kBlack) << "arrow glyph at " << along;
            }
            POINT corner = At(c, 3);  // inside the first arrow's face, beside the glyph
            if (c.vertical)
                corner.x = static_cast<SHORT>(c.screen.left + 3);
            else
                corner.y = static_cast<SHORT>(c.screen.top + 3);
            EXPECT_EQ(screen.pixel(corner.x, corner.y), face);
            if (HasFailure()) headless::SaveScreen("ScrollBar-drawing");
        }
}

}  // namespace
