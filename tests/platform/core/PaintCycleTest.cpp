// SPDX-License-Identifier: MIT
// The paint cycle through the real message path: the update area that
// invalidations build, when WM_PAINT comes, what BeginPaint does before
// the window draws, the class brush's erasing, UpdateWindow inside an
// operation, ValidateRect, and the clipping of every drawing call.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CoreTestSupport.h"

using namespace coretest;
using win::PixelRect;

namespace {

// Filled through a pointer held by the window's handler, so it must live as long as that window
// gets messages. A test resets it by assigning a fresh value to the same object. rcPaint keeps
// only the latest paint and means something only once paints is above 0.
struct PaintRecord {
    int paints = 0, erases = 0;
    PixelRect rcPaint;
    bool fErase = false;
};

// A handler that paints nothing, recording each paint and erase.
Handler Recording(PaintRecord *record) {
    return [record](HWND h, WORD message, WPARAM, LPARAM) -> std::optional<LONG> {
        // Counts the erase without answering it: the next line returns nullopt for it, which
        // leaves the filling to the default handling.
        if (message == WM_ERASEBKGND) ++record->erases;
        if (message != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        // BeginPaint may send WM_ERASEBKGND back into this same handler, so an erase is counted
        // before its paint. It also empties the update area; without that WM_PAINT would keep
        // coming and the pump would find no idle moment.
        BeginPaint(h, &ps);
        ++record->paints;
        record->rcPaint = ToPixel(ps.rcPaint);
        record->fErase = ps.fErase;
        EndPaint(h, &ps);
        return 0;
    };
}

// One InvalidateRect call of a case, applied in the order listed.
struct Invalidation {
    std::optional<RECT> rect;  // nullopt: the whole client area
    BOOL erase;
};

// An empty expected rectangle also means that no WM_PAINT may come at all, and erased tells
// whether exactly one WM_ERASEBKGND must come.
struct UpdateAreaCase {
    const char *name;
    std::vector<Invalidation> invalidations;
    PixelRect expected;
    bool erased;
};

// The update area is kept as one box. {10, 20, 30, 40} joined with {100, 5, 120, 25} takes the
// smallest left and top and the largest right and bottom, {10, 5, 120, 40}. A request to erase
// sticks to the whole box: a TRUE from either call is enough, and a later FALSE does not take it
// back.
TEST(PaintCycle, InvalidationsBuildTheBoundingBoxOfTheUpdateArea) {
    const UpdateAreaCase cases[] = {
        {"one rectangle", {{RECT{10, 20, 30, 40}, FALSE}}, {10, 20, 30, 40}, false},
        {"two without erasing",
         {{RECT{10, 20, 30, 40}, FALSE}, {RECT{100, 5, 120, 25}, FALSE}},
         {10, 5, 120, 40},
         false},
        {"the second erases",
         {{RECT{10, 20, 30, 40}, FALSE}, {RECT{100, 5, 120, 25}, TRUE}},
         {10, 5, 120, 40},
         true},
        {"the first erases",
         {{RECT{10, 20, 30, 40}, TRUE}, {RECT{100, 5, 120, 25}, FALSE}},
         {10, 5, 120, 40},
         true},
        {"the same twice",
         {{RECT{1, 2, 3, 4}, FALSE}, {RECT{1, 2, 3, 4}, FALSE}},
         {1, 2, 3, 4},
         false},
        {"the whole client area", {{std::nullopt, FALSE}}, {0, 0, 320, 200}, false},
        {"clipped to the client area",
         {{RECT{300, 190, 400, 300}, FALSE}},
         {300, 190, 320, 200},
         false},
        {"outside the client area", {{RECT{400, 300, 500, 400}, TRUE}}, {}, false},
        {"empty", {{RECT{50, 50, 50, 80}, TRUE}}, {}, false},
    };
    for (const UpdateAreaCase &c : cases) {
        SCOPED_TRACE(c.name);
        StartDesktop(320, 200);
        PaintRecord record;
        HWND h = CreateShownFrame(WS_OVERLAPPEDWINDOW, Recording(&record));
        // Forgets the paints and erases that showing the frame caused, so the counts below belong
        // to the case alone.
        record = PaintRecord();
        for (const Invalidation &i : c.invalidations)
            InvalidateRect(h, i.rect ? &*i.rect : nullptr, i.erase);
        // The -1 values show that GetUpdateRect writes the rectangle even when nothing is to be
        // painted: those cases expect an empty one, not the old contents.
        RECT update{-1, -1, -1, -1};
        // The last FALSE keeps the query from erasing, so an erase counted below can only come
        // from the paint itself.
        EXPECT_EQ(GetUpdateRect(h, &update, FALSE), c.expected.empty() ? FALSE : TRUE);
        EXPECT_EQ(ToPixel(update), c.expected);
        headless::PumpUntilIdle();
        EXPECT_EQ(record.paints, c.expected.empty() ? 0 : 1);
        if (record.paints) {
            EXPECT_EQ(record.rcPaint, c.expected);
        }
        // A rectangle that is empty or outside the client area asks for erasing with TRUE and
        // still causes none, as it adds nothing to the update area.
        EXPECT_EQ(record.erases, c.erased ? 1 : 0);
        // The paint used the area up; nothing is left to bring a second WM_PAINT.
        EXPECT_FALSE(GetUpdateRect(h, &update, FALSE));
        EXPECT_EQ(ToPixel(update), PixelRect{});
    }
}

// Posted messages and input first, then the paint, then a timer that is due.
TEST(PaintCycle, PaintComesOnlyWhenTheQueueIsEmpty) {
    StartDesktop(320, 200);
    HWND h =
        CreateShownFrame(WS_OVERLAPPEDWINDOW,
                         [](HWND w, WORD message, WPARAM wParam, LPARAM) -> std::optional<LONG> {
                             // What a message posts while it is handled comes first too.
                             if (message == WM_USER && wParam == 1) PostMessage(w, WM_USER, 10, 0);
                             return std::nullopt;
                         });
    Log().clear();
    // The timer falls due through the clock moved by hand, 10 for a period of 10, so it is ready
    // before the first message is taken and still has to wait for the paint.
    SetTimer(h, 1, 10, nullptr);
    headless::AdvanceClock(10);
    PostMessage(h, WM_USER, 1, 0);
    // Placed between the two posts on purpose: the paint's place comes from the queue being empty
    // and not from the order of the calls.
    InvalidateRect(h, nullptr, FALSE);
    PostMessage(h, WM_USER, 2, 0);
    headless::Type("x");
    headless::PumpUntilIdle();
    // Names for every filtered message but WM_USER, which is told apart by its wParam; at() would
    // throw on a message missing here.
    const std::map<WORD, std::string> names{{WM_KEYDOWN, "keydown"},
                                            {WM_CHAR, "char"},
                                            {WM_KEYUP, "keyup"},
                                            {WM_PAINT, "paint"},
                                            {WM_TIMER, "timer"}};
    std::vector<std::string> order;
    for (const Received &r :
         Filtered({WM_USER, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_PAINT, WM_TIMER}, h))
        order.push_back(r.message == WM_USER ? "user " + std::to_string(r.wParam)
                                             : names.at(r.message));
    // "user 10" is posted while "user 1" is handled, so it lands behind the keys already waiting,
    // yet still ahead of the paint. "char" is made only when the key down is taken, but comes
    // before the release that was queued earlier.
    EXPECT_EQ(order, (std::vector<std::string>{"user 1", "user 2", "keydown", "char", "keyup",
                                               "user 10", "paint", "timer"}));
}

TEST(PaintCycle, BeginPaintEmptiesTheUpdateAreaBeforeItAsksForErasing) {
    StartDesktop(320, 200);
    // The values checked for FALSE or an empty rectangle start out as the opposite, so a step that
    // never ran fails the test instead of passing by default.
    struct {
        bool insideBeginPaint = false, eraseInsideBeginPaint = false;
        BOOL updateDuringErase = TRUE, updateAfterBeginPaint = TRUE;
        PixelRect rectDuringErase{-1, -1, -1, -1};
        HDC eraseDC = 0, paintDC = 0;
        std::vector<PixelRect> rcPaints;
        int erases = 0;
    } seen;
    // Lies apart from the first rectangle, so joining the two would show: one paint of {10, 10,
    // 260, 150} instead of two separate ones.
    const RECT late{200, 100, 260, 150};
    HWND h = CreateShownFrame();
    // Set only after the frame is shown, so nothing from its creation and first paint reaches the
    // record.
    SetHandler(h, [&](HWND h, WORD message, WPARAM wParam, LPARAM) -> std::optional<LONG> {
        if (message == WM_ERASEBKGND) {
            ++seen.erases;
            // insideBeginPaint is raised just around the call in the WM_PAINT branch. An erase
            // that finds it set was sent from within BeginPaint and did not come by way of the
            // loop.
            seen.eraseInsideBeginPaint = seen.insideBeginPaint;
            // WM_ERASEBKGND carries the device context in wParam; it must be the same one that
            // BeginPaint then returns.
            seen.eraseDC = wParam;
            RECT r;
            // Asked during the erase: the update area must be empty already, although BeginPaint
            // has not returned yet.
            seen.updateDuringErase = GetUpdateRect(h, &r, FALSE);
            seen.rectDuringErase = ToPixel(r);
            return std::nullopt;
        }
        if (message != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        seen.insideBeginPaint = true;
        HDC dc = BeginPaint(h, &ps);
        if (seen.rcPaints.empty()) seen.paintDC = dc;  // the paint that erased
        seen.insideBeginPaint = false;
        RECT r;
        seen.updateAfterBeginPaint = GetUpdateRect(h, &r, FALSE);
        seen.rcPaints.push_back(ToPixel(ps.rcPaint));
        // What is invalidated while painting is painted by a later WM_PAINT.
        if (seen.rcPaints.size() == 1) InvalidateRect(h, &late, FALSE);
        // Ending this paint must not throw away the area invalidated since BeginPaint, or the
        // second rectangle would never be painted.
        EndPaint(h, &ps);
        return 0;
    });
    RECT first{10, 10, 50, 40};
    InvalidateRect(h, &first, TRUE);
    headless::PumpUntilIdle();
    // The late rectangle is invalidated with FALSE, so its paint adds no erase.
    EXPECT_EQ(seen.erases, 1);
    EXPECT_TRUE(seen.eraseInsideBeginPaint);
    EXPECT_EQ(seen.eraseDC, seen.paintDC);
    EXPECT_FALSE(seen.updateDuringErase);
    EXPECT_EQ(seen.rectDuringErase, PixelRect{});
    EXPECT_FALSE(seen.updateAfterBeginPaint);
    // Each paint reports only its own rectangle, in the order they were invalidated.
    EXPECT_EQ(seen.rcPaints, (std::vector<PixelRect>{{10, 10, 50, 40}, {200, 100, 260, 150}}));
}

// The window's drawing for one paint, given the device context.
using Drawing = void (*)(HDC);

struct ClipCase {
    const char *name;
    Drawing draw;
};

TEST(PaintCycle, DrawingIsClippedToThePaintRectangle) {
    const ClipCase cases[] = {
        {"FillRect over the whole client area",
         [](HDC dc) {
             // Overshoots the client area on every side, so only the clipping can keep it inside
             // the paint rectangle.
             Fill(dc, RECT{-10, -10, 400, 300}, RGB(0, 0, 0));
         }},
        {"TextOut across the whole width",
         [](HDC dc) {
             // Sixty characters of 8 pixels from x = -4 run past the right edge at 320, and rows
             // every 16 pixels from -8 to 184 cover the full height.
             std::string line(60, 'W');
             for (int y = -8; y < 200; y += 16)
                 TextOut(dc, -4, static_cast<SHORT>(y), line.c_str(), 60);
         }},
    };
    const PixelRect area{40, 30, 100, 70};
    for (const ClipCase &c : cases) {
        SCOPED_TRACE(c.name);
        StartDesktop(320, 200);
        // Captured by reference, so the same handler paints nothing while the frame is being shown
        // and the case's drawing once draw is set.
        Drawing draw = nullptr;  // the first paint only erases
        HWND h = CreateShownFrame(WS_OVERLAPPEDWINDOW,
                                  [&](HWND h, WORD message, WPARAM, LPARAM) -> std::optional<LONG> {
                                      if (message != WM_PAINT) return std::nullopt;
                                      PAINTSTRUCT ps;
                                      HDC dc = BeginPaint(h, &ps);
                                      if (draw) draw(dc);
                                      EndPaint(h, &ps);
                                      return 0;
                                  });
        // The check below takes every pixel that is not white for ink, so the screen must be
        // wholly white beforehand.
        ASSERT_EQ(CountOther({0, 0, 320, 200}, kWhite), 0);
        draw = c.draw;
        RECT r = ToRect(area);
        InvalidateRect(h, &r, FALSE);
        headless::PumpUntilIdle();
        PixelRect ink = InkBox({0, 0, 320, 200}, kWhite);
        // Without this a drawing that left no ink would pass the next check, since an empty box
        // lies inside anything.
        EXPECT_FALSE(ink.empty());
        // A box equal to its own intersection with the area lies within it. It may be smaller, as
        // the glyphs of the text need not touch the edges.
        EXPECT_EQ(ink.intersect(area), ink) << "ink outside the paint rectangle";
    }
}

// color is what the pixels must show in both kinds of case; it also makes the brush when
// solidBrush is set.
struct EraseCase {
    const char *name;
    bool solidBrush;  // else the system colour brush below
    // A window class may give a system colour's index plus one in place of a real brush handle.
    HBRUSH systemBrush;
    COLORREF color;
    bool throughGetUpdateRect;  // else through BeginPaint
};

TEST(PaintCycle, DefaultErasingFillsTheUpdateAreaWithTheClassBrush) {
    const EraseCase cases[] = {
        {"COLOR_WINDOW + 1", false, COLOR_WINDOW + 1, RGB(255, 255, 255), false},
        {"COLOR_APPWORKSPACE + 1", false, COLOR_APPWORKSPACE + 1, RGB(128, 128, 128), false},
        {"a solid brush", true, 0, RGB(10, 20, 30), false},
        {"a solid brush, erased by GetUpdateRect", true, 0, RGB(10, 20, 30), true},
    };
    const PixelRect area{40, 30, 100, 70};
    for (const EraseCase &c : cases) {
        SCOPED_TRACE(c.name);
        StartDesktop(320, 200);
        HBRUSH brush = c.solidBrush ? CreateSolidBrush(c.color) : c.systemBrush;
        ASSERT_TRUE(RegisterTestClass("Brushed", 0, brush));
        HWND h = CreateShownFrame(WS_OVERLAPPEDWINDOW, {}, "Brushed");
        // A COLORREF holds red in its lowest byte while the screen's pixels hold it in the highest
        // of the three: RGB(10, 20, 30) is 0x1E140A as a COLORREF and 0x0A141E as a pixel.
        uint32_t expected = win::PixelFromColorRef(c.color);
        EXPECT_EQ(CountOther({0, 0, 320, 200}, expected), 0) << "the first paint erases all";
        HDC dc = GetDC(h);
        // Blackens the window behind the back of the paint cycle: drawing through GetDC leaves the
        // update area empty, and no case erases to black, so whatever is erased later stands out.
        Fill(dc, RECT{0, 0, 320, 200}, RGB(0, 0, 0));
        ReleaseDC(h, dc);
        Log().clear();
        RECT r = ToRect(area);
        InvalidateRect(h, &r, TRUE);
        // With TRUE, GetUpdateRect sends the erase at once but leaves the area to be painted. The
        // paint that follows must not erase again, which is why the count below is 1 on both
        // paths.
        if (c.throughGetUpdateRect) {
            RECT update;
            EXPECT_TRUE(GetUpdateRect(h, &update, TRUE));
            EXPECT_EQ(CountOther(area, expected), 0) << "erased before any paint";
        }
        headless::PumpUntilIdle();
        EXPECT_EQ(MessagesOf(h, {WM_ERASEBKGND}).size(), 1u);
        EXPECT_EQ(CountOther(area, expected), 0);
        // The box around all pixels that are not black is exactly the invalidated area: erasing
        // reached its edges and went no further.
        EXPECT_EQ(InkBox({0, 0, 320, 200}, kBlack), area) << "erasing left the rest alone";
    }
}

TEST(PaintCycle, UpdateWindowPaintsAtOnceInsideAnOperation) {
    StartDesktop(320, 200);
    std::vector<std::string> trace;
    CreateShownFrame(WS_OVERLAPPEDWINDOW,
                     [&](HWND h, WORD message, WPARAM, LPARAM) -> std::optional<LONG> {
                         if (message == WM_KEYDOWN) {
                             RECT row{0, 16, 320, 32};
                             // Only marks the row; the key's handler is still running, so the loop
                             // has no chance to paint it.
                             InvalidateRect(h, &row, FALSE);
                             UpdateWindow(h);
                             trace.push_back("updated");
                             UpdateWindow(h);  // nothing left to paint
                             trace.push_back("updated again");
                             return 0;
                         }
                         if (message == WM_PAINT) {
                             PAINTSTRUCT ps;
                             BeginPaint(h, &ps);
                             trace.push_back("paint " + std::to_string(ps.rcPaint.top));
                             EndPaint(h, &ps);
                             return 0;
                         }
                         return std::nullopt;
                     });
    // Drops the paint that showing the frame traced.
    trace.clear();
    headless::Press(VK_F5);
    headless::PumpUntilIdle();
    // "paint 16" stands before "updated", so the paint was over before UpdateWindow returned; 16
    // is the top of the row. No paint follows at the end either, as the area was used up.
    EXPECT_EQ(trace, (std::vector<std::string>{"paint 16", "updated", "updated again"}));
}

// A validated value of nullopt is passed as a null pointer, which validates the whole client area.
// An empty remaining rectangle means that no paint may follow.
struct ValidateCase {
    const char *name;
    std::optional<RECT> validated;
    PixelRect remaining;
};

// Each case starts from {20, 20, 120, 100}. {0, 0, 320, 50} covers its full width down to 50 and
// leaves {20, 50, 120, 100}. {40, 40, 60, 60} leaves a ring around a hole, and the box around that
// ring is still the whole rectangle.
TEST(PaintCycle, ValidateRectTakesAwayWhatItCovers) {
    const ValidateCase cases[] = {
        {"all of it", std::nullopt, {}},
        {"a larger rectangle", RECT{0, 0, 320, 200}, {}},
        {"the top across the whole width", RECT{0, 0, 320, 50}, {20, 50, 120, 100}},
        {"the bottom across the whole width", RECT{0, 60, 320, 200}, {20, 20, 120, 60}},
        {"the left across the whole height", RECT{0, 0, 60, 200}, {60, 20, 120, 100}},
        {"a hole in the middle keeps the bounding box", RECT{40, 40, 60, 60}, {20, 20, 120, 100}},
        {"a disjoint rectangle", RECT{200, 150, 300, 190}, {20, 20, 120, 100}},
    };
    for (const ValidateCase &c : cases) {
        SCOPED_TRACE(c.name);
        StartDesktop(320, 200);
        PaintRecord record;
        HWND h = CreateShownFrame(WS_OVERLAPPEDWINDOW, Recording(&record));
        record = PaintRecord();
        RECT r{20, 20, 120, 100};
        InvalidateRect(h, &r, TRUE);
        // Comes between the invalidation and the pump, so only what survives it can be painted.
        ValidateRect(h, c.validated ? &*c.validated : nullptr);
        RECT update;
        GetUpdateRect(h, &update, FALSE);
        EXPECT_EQ(ToPixel(update), c.remaining);
        headless::PumpUntilIdle();
        EXPECT_EQ(record.paints, c.remaining.empty() ? 0 : 1);
        if (record.paints) {
            EXPECT_EQ(record.rcPaint, c.remaining);
        }
    }
}

// The colour each pixel must have once the frame, a bordered child and the
// child's own child have each filled far beyond their client areas.
TEST(PaintCycle, DrawingNeverLeavesAClientAreaNorCoversAVisibleChild) {
    StartDesktop(337, 200);  // a client area of 320 x 200 beside the frame's scroll bar
    const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0), green = RGB(0, 255, 0);
    // Makes one handler for each colour. The colour is captured by value because the handler goes
    // on being called after this lambda has returned.
    auto fillAll = [](COLORREF color) {
        return [color](HWND h, WORD message, WPARAM, LPARAM) -> std::optional<LONG> {
            if (message != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            Fill(dc, RECT{-100, -100, 1000, 1000}, color);
            // Text in the fill's own colours: any cell that escapes shows.
            SetTextColor(dc, color);
            SetBkColor(dc, color);
            TextOut(dc, -4, -8, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 48);
            EndPaint(h, &ps);
            return 0;
        };
    };
    // The style has no WS_CLIPCHILDREN, and the frame's fill must still leave the children's
    // pixels alone.
    HWND frame = CreateShownFrame(WS_OVERLAPPEDWINDOW | WS_VSCROLL, fillAll(blue));
    // The border takes one pixel on each side, so the child covers {40, 30, 140, 110} and its
    // client area is {41, 31, 139, 109}.
    HWND child = CreateTestWindow("Test", WS_CHILD | WS_VISIBLE | WS_BORDER, 40, 30, 100, 80, frame,
                                  1, fillAll(red));
    // Reaches beyond the child's client area, which ends at (139, 109).
    CreateTestWindow("Test", WS_CHILD | WS_VISIBLE, 60, 50, 100, 100, child, 2, fillAll(green));
    headless::PumpUntilIdle();
    // The rectangles are nested, so the innermost must be tested first: (110, 90) lies in all of
    // them and has to be green.
    auto expected = [&](int x, int y) -> uint32_t {
        // The inner child's origin counts from its parent's client area: 41 + 60 = 101 and 31 + 50
        // = 81. Its size would take it to (201, 181), but the parent's client area cuts it at
        // (139, 109).
        if (PixelRect{101, 81, 139, 109}.contains(x, y)) return 0x00FF00;
        if (PixelRect{41, 31, 139, 109}.contains(x, y)) return 0xFF0000;
        if (PixelRect{40, 30, 140, 110}.contains(x, y)) return 0x000000;  // the child's border
        return 0x0000FF;
    };
    // Each comparison adds 1 for a wrong pixel. Only the 320 columns of the client area are
    // compared; the scroll bar is checked on its own below.
    auto mismatches = [&] {
        const win::Framebuffer &screen = headless::Screen();
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) n += screen.pixel(x, y) != expected(x, y);
        return n;
    };
    EXPECT_EQ(mismatches(), 0);
    // CountOther counts the pixels that are not blue, so the strip's full 17 * 200 = 3400 means
    // that no blue got into it.
    EXPECT_EQ(CountOther({320, 0, 337, 200}, 0x0000FF), 17 * 200) << "blue on the scroll bar";
    // The parent painted afresh leaves its children's pixels alone.
    InvalidateRect(frame, nullptr, TRUE);
    // Paints the frame at once, and the comparison follows directly, so a child's pixel that was
    // overwritten would still be wrong.
    UpdateWindow(frame);
    EXPECT_EQ(mismatches(), 0);
    // Keeps a picture of the screen for whoever looks into a failure; a passing run saves none.
    if (HasFailure()) headless::SaveScreen("PaintCycle-clipping");
}

}  // namespace
