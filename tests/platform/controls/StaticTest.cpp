// SPDX-License-Identifier: MIT
// Static controls: alignment, wrapping, mnemonics, icons and the user
// item, read back from the screen.
#include <gtest/gtest.h>

#include "core/controls/StaticControl.h"
#include "core/resources/Resources.h"
#include "core/text/SystemFont.h"
#include "platform/dialog/DialogTestSupport.h"

namespace {

using namespace dlgtest;

// Hosts static controls in a dialog and judges them by their pixels: where the ink lies, how much
// of a colour an area holds, and what single points show. Expected positions come from the system
// font's cell size and the dialog unit conversion, not from fixed pixel numbers. Ink is found as
// whatever differs from white, so the checks rely on a white dialog background.
const uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kGray = 0x808080;
int CellWidth() {
    return win::SystemFont::Get().cellWidth();
}
int CellHeight() {
    return win::SystemFont::Get().cellHeight();
}

TEST(StaticControl, AlignsItsTextLeftCentredOrRight) {
    StartFrame();
    HWND dialog = Host({Control("static", "Ab", 1, 0, 0, 80, 8, SS_LEFT),
                        Control("static", "Ab", 2, 0, 10, 80, 8, SS_CENTER),
                        Control("static", "Ab", 3, 0, 20, 80, 8, SS_RIGHT),
                        Control("static", "Ab", 4, 0, 30, 80, 8, SS_LEFT | WS_DISABLED)});
    struct Case {
        SHORT id;
        int expectedLeft;  // offset of the text's cell from the control's left
    };
    // Eighty units are twenty columns. With 8-pixel cells the control is 160 pixels wide and "Ab"
    // takes 16, so the text starts at 0, 72 or 144.
    int width = win::DialogUnitsToPixelsX(80), text = 2 * CellWidth();
    for (Case c : {Case{1, 0}, Case{2, (width - text) / 2}, Case{3, width - text}}) {
        win::PixelRect area = ClientOnScreen(GetDlgItem(dialog, c.id));
        win::PixelRect ink = InkBox(area, kWhite);
        // An empty box would make the bounds below meaningless, so the test stops here if nothing
        // was drawn.
        ASSERT_FALSE(ink.empty()) << c.id;
        // The ink lies within the two cells where the text belongs.
        EXPECT_GE(ink.left, area.left + c.expectedLeft) << c.id;
        // Glyphs need not fill their cells, so the ink is only bounded by the two cells and not
        // matched to their edges.
        EXPECT_LE(ink.right, area.left + c.expectedLeft + text) << c.id;
        EXPECT_GT(CountColor(area, kBlack), 0) << c.id;
    }
    win::PixelRect disabled = ClientOnScreen(GetDlgItem(dialog, 4));
    // Disabled text is drawn in gray instead of black, with no black left over.
    EXPECT_EQ(CountColor(disabled, kBlack), 0);
    EXPECT_GT(CountColor(disabled, kGray), 0);
}

TEST(StaticControl, WrapsBetweenWordsAndUnderlinesItsMnemonic) {
    StartFrame();
    // Ten columns: "one two" and "three four" on two lines.
    HWND dialog = Host({Control("static", "one two three four", 1, 0, 0, 40, 24, SS_LEFT),
                        Control("static", "&Name", 2, 0, 30, 40, 8, SS_LEFT),
                        Control("static", "Name", 3, 0, 40, 40, 8, SS_LEFT)});
    win::PixelRect wrapped = InkBox(ClientOnScreen(GetDlgItem(dialog, 1)), kWhite);
    // More than one cell high proves a second line, and at most two cells rules out a third.
    EXPECT_GT(wrapped.height(), CellHeight());
    EXPECT_LE(wrapped.height(), 2 * CellHeight());
    // "three four" is exactly ten characters, the widest line that fits; "one two three" would
    // need thirteen.
    EXPECT_LE(wrapped.width(), 10 * CellWidth());
    // The underline is a row of ink below the first letter only.
    int row = win::SystemFont::Get().ascent() + 1;
    // Counts black pixels in a strip one pixel high and one cell wide, under the control's first
    // letter.
    auto underline = [&](SHORT id) {
        win::PixelRect r = ClientOnScreen(GetDlgItem(dialog, id));
        return CountColor({r.left, r.top + row, r.left + CellWidth(), r.top + row + 1}, kBlack);
    };
    // The line spans the full cell, wider than letter ink would be. The control without an
    // ampersand shows that this row is otherwise empty.
    EXPECT_EQ(underline(2), CellWidth());
    EXPECT_EQ(underline(3), 0);
    win::PixelRect r = ClientOnScreen(GetDlgItem(dialog, 2));
    // The cells of "ame" must stay clear in the same row.
    EXPECT_EQ(
        CountColor({r.left + CellWidth(), r.top + row, r.left + 4 * CellWidth(), r.top + row + 1},
                   kBlack),
        0);
}

TEST(StaticControl, ShowsAnIconAtItsNaturalSizeOverTheDialogBackground) {
    StartFrame();
    std::string error;
    // The control's text names the icon, so the script has to be registered before the dialog is
    // created. A dot in a row stands for a transparent pixel.
    ASSERT_TRUE(
        win::RegisterResourceScript("Dot ICON 4, 3\n"
                                    "BEGIN\n"
                                    "  PALETTE \"r\" = 0xFF0000, \"b\" = 0x0000FF\n"
                                    "  \"rrrr\"\n"
                                    "  \"r..b\"\n"
                                    "  \"bbbb\"\n"
                                    "END\n",
                                    &error))
        << error;
    HWND dialog = Host({Control("static", "Dot", 1, 10, 10, 40, 40, SS_ICON),
                        Control("static", win::kExclamationIconName, 2, 40, 10, 0, 0, SS_ICON)});
    HWND icon = GetDlgItem(dialog, 1);
    win::PixelRect r = ClientOnScreen(icon);
    // The control was asked to be 40 by 40 units, yet it takes the icon's own 4 by 3 pixels.
    EXPECT_EQ(r.width(), 4);
    EXPECT_EQ(r.height(), 3);
    EXPECT_EQ(headless::Pixel(r.left, r.top), 0xFF0000u);
    EXPECT_EQ(headless::Pixel(r.left + 3, r.top + 1), 0x0000FFu);
    EXPECT_EQ(headless::Pixel(r.left + 1, r.top + 1), kWhite);  // transparent
    EXPECT_EQ(headless::Pixel(r.left + 2, r.top + 2), 0x0000FFu);
    win::PixelRect mark = ClientOnScreen(GetDlgItem(dialog, 2));
    // This one was created with no size at all and still gets the icon's.
    EXPECT_EQ(mark.width(), win::kMessageIconSize);
    EXPECT_GT(CountColor(mark, 0xFFE000), 100);  // the yellow disc
    EXPECT_GT(CountColor(mark, kBlack), 50);     // its ring and the mark
}

}  // namespace
