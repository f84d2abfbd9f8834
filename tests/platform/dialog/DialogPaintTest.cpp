// SPDX-License-Identifier: MIT
// A dialog that draws a sample of its own over empty user items and
// follows scroll-bar controls, as a colour chooser does.
#include <gtest/gtest.h>

#include "core/System.h"
#include "platform/dialog/DialogTestSupport.h"

namespace {

using namespace dlgtest;

// Runs a modal dialog whose procedure paints a red sample and changes its shade as a scroll bar
// moves. SampleProc keeps the shade in sampleValue and logs each scroll message in scrolls. The
// scripted steps click and drag the bar and store the pixels they see in the test's locals, and
// the expectations run once the dialog has closed. Both globals have to be reset before the dialog
// opens, since WM_INITDIALOG already reads the shade.
enum : SHORT { kBar = 431, kSample = 437 };
const RECT kSampleRect{8, 4, 120, 36};

std::vector<std::pair<WPARAM, int>> scrolls;  // code, position
int sampleValue = 0;

void DrawSample(HWND dialog) {
    // GetDC, unlike BeginPaint, leaves the update region as it is, so after the FALSE answer to
    // WM_PAINT the dialog manager still has its own painting to do.
    HDC dc = GetDC(dialog);
    HBRUSH brush = CreateSolidBrush(RGB(sampleValue, 0, 0));
    FillRect(dc, &kSampleRect, brush);
    DeleteObject(brush);
    ReleaseDC(dialog, dc);
}

BOOL SampleProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // The range is set without a redraw and the position with one, so the bar is redrawn
            // when both are in place.
            SetScrollRange(GetDlgItem(h, kBar), SB_CTL, 0, 255, FALSE);
            SetScrollPos(GetDlgItem(h, kBar), SB_CTL, sampleValue, TRUE);
            return TRUE;
        case WM_PAINT:
            DrawSample(h);
            return FALSE;  // the dialog manager paints the rest
        case WM_HSCROLL: {
            HWND bar = HIWORD(lParam);
            EXPECT_EQ(GetWindowWord(bar, GWW_ID), kBar);
            // Logged before the codes are told apart, so codes that change nothing here, such as
            // SB_ENDSCROLL, are recorded too.
            scrolls.push_back({wParam, LOWORD(lParam)});
            // An arrow click asks for a step, and the procedure works out the new value itself:
            // 100 + 32 = 132, held to at most 255. The thumb codes carry the position in the low
            // word instead.
            if (wParam == SB_LINEDOWN) sampleValue = std::min(255, sampleValue + 32);
            if (wParam == SB_THUMBTRACK || wParam == SB_THUMBPOSITION) sampleValue = LOWORD(lParam);
            SetScrollPos(bar, SB_CTL, sampleValue, TRUE);
            // Moving the bar does not invalidate the sample, so it is drawn again at once.
            DrawSample(h);
            return TRUE;
        }
        case WM_COMMAND:
            EndDialog(h, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

uint32_t SamplePixel(HWND dialog) {
    win::PixelRect c = ClientOnScreen(dialog);
    // Client point (60, 20) lies inside kSampleRect, which spans 8 to 120 across and 4 to 36 down.
    return headless::Pixel(c.left + 60, c.top + 20);
}

TEST(DialogPaint, ASampleDrawnOverUserItemsStaysAndFollowsTheScrollBar) {
    HWND frame = StartFrame();
    scrolls.clear();
    sampleValue = 100;
    win::DialogTemplate t =
        Dialog(WS_POPUP | WS_DLGFRAME, 3, 23, 140, 80,
               {Control("scrollbar", "", kBar, 25, 40, 93, 9, SBS_HORZ | WS_GROUP),
                Control("static", "", kSample, 4, 2, 60, 17, SS_USERITEM),
                Control("static", "", 438, 32, 6, 30, 10, SS_USERITEM),
                Control("button", "OK", IDOK, 30, 60, 32, 14, BS_DEFPUSHBUTTON | WS_TABSTOP)});
    uint32_t first = 0, afterArrow = 0, afterDrag = 0, afterRepaint = 0;
    HWND bar = 0;
    RunScripted(t, frame, SampleProc,
                {[&] {
                     HWND dialog = ActiveDialog();
                     first = SamplePixel(dialog);
                     bar = GetDlgItem(dialog, kBar);
                     win::PixelRect r = ClientOnScreen(bar);
                     headless::Click(r.right - 3, (r.top + r.bottom) / 2);  // the right arrow
                 },
                 [&] {
                     afterArrow = SamplePixel(ActiveDialog());
                     // Drag the thumb to the left end.
                     win::PixelRect r = ClientOnScreen(bar);
                     // Finds the middle of the thumb, taking the arrows and the thumb as squares
                     // as wide as the bar is high. That leaves the width less three heights for
                     // travel, of which 132/255 lies left of the thumb.
                     int thumb = r.left + r.height() +
                                 (r.width() - 3 * r.height()) * sampleValue / 255 + r.height() / 2;
                     int y = (r.top + r.bottom) / 2;
                     headless::MouseDown(thumb, y);
                     headless::MouseMove(thumb - 30, y);
                     headless::MouseMove(r.left, y);
                     headless::MouseUp(r.left, y);
                 },
                 [&] {
                     afterDrag = SamplePixel(ActiveDialog());
                     // Uncovered and drawn again: the sample comes back.
                     InvalidateRect(ActiveDialog(), nullptr, TRUE);
                 },
                 [&] {
                     afterRepaint = SamplePixel(ActiveDialog());
                     headless::SaveScreen("dialog-sample");
                     // Return presses the default OK button; its WM_COMMAND ends the dialog and
                     // lets RunScripted return.
                     headless::Press(VK_RETURN);
                 }});
    // Red is the high byte of the pixel: 100 is 0x64, and 132 is 0x84.
    EXPECT_EQ(first, 0x640000u);       // red 100
    EXPECT_EQ(afterArrow, 0x840000u);  // 132
    EXPECT_EQ(afterDrag, 0x000000u);
    EXPECT_EQ(afterRepaint, 0x000000u);
    // An assertion rather than an expectation, because the code below indexes from both ends of
    // the log.
    ASSERT_GE(scrolls.size(), 4u);
    EXPECT_EQ(scrolls[0].first, static_cast<WPARAM>(SB_LINEDOWN));
    std::vector<WPARAM> codes;
    for (auto &s : scrolls) codes.push_back(s.first);
    EXPECT_NE(std::find(codes.begin(), codes.end(), SB_THUMBTRACK), codes.end());
    EXPECT_EQ(codes.back(), static_cast<WPARAM>(SB_ENDSCROLL));
    // Releasing the mouse reports the final position, 0, just before SB_ENDSCROLL.
    EXPECT_EQ(scrolls[scrolls.size() - 2],
              std::make_pair(static_cast<WPARAM>(SB_THUMBPOSITION), 0));
}

}  // namespace
