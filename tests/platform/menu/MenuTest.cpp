// SPDX-License-Identifier: MIT
// Menus through the real message path: the bar and its popups opened and
// steered by the mouse and the keyboard, what is drawn, grayed and
// checked items, the system menu, and the item states.
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuTestSupport.h"
#include "core/System.h"
#include "core/text/SystemFont.h"
#include "headless/Headless.h"

namespace menutest {
namespace {

using coretest::Received;

// The width of one character cell, the unit in which the check mark, key label and underline areas
// below are measured.
int Cell() {
    return win::SystemFont::Get().cellWidth();
}
// Right and bottom are exclusive, so {10, 20, 50, 40} becomes {11, 21, 49, 39}: one pixel goes
// from each side, and a line along the edge cannot be counted as text.
win::PixelRect Inset(const win::PixelRect &r) {
    return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}
// Integer halves, so 10 and 50 give 30. The point lies inside any rectangle that is not empty,
// which is what the clicks need to hit their title or item.
int CenterX(const win::PixelRect &r) {
    return (r.left + r.right) / 2;
}
int CenterY(const win::PixelRect &r) {
    return (r.top + r.bottom) / 2;
}
// A title or item shows highlighted: its corner pixel is the highlight's.
bool Highlighted(const win::PixelRect &r) {
    // One pixel in from the corner misses the edge, and a title's text starts a whole cell in, so
    // the background is what gets read.
    return PixelAt(r.left + 1, r.top + 1) == kNavy;
}
// True also while the bar is selected with no popup open, which popupOpen() alone cannot tell. The
// tests check both to see that a menu has ended entirely.
bool MenuModeActive() {
    return win::Sys().menus.mode.active;
}

// Follows one mouse path through the bar: click File, move to Edit, move to its second item, click
// it. Each step checks which messages came and what the screen shows.
TEST_F(MenuTest, MouseOpensPopupsBelowTheirTitlesAndChoosesAnItem) {
    bool commandAfterMenuMode = false;
    // The flag is taken at the moment WM_COMMAND arrives. A check in a later step would pass even
    // if the command had come while the menu was still up.
    coretest::SetHandler(frame_, [&](HWND, WORD message, WPARAM, LPARAM) -> std::optional<LONG> {
        if (message == WM_COMMAND) commandAfterMenuMode = !MenuModeActive() && !popupOpen();
        if (message == WM_DESTROY) PostQuitMessage(0);
        return std::nullopt;
    });
    // Input given in one step is checked in the next one, after the message loop has had the
    // chance to handle it and draw the result.
    Run({
        [&] { headless::Click(CenterX(title(kFile)), CenterY(title(kFile))); },
        [&] {
            std::vector<Received> init = take({WM_INITMENU, WM_INITMENUPOPUP});
            ASSERT_EQ(init.size(), 2u);
            EXPECT_EQ(init[0].message, WM_INITMENU);
            EXPECT_EQ(init[0].wParam, bar());
            EXPECT_EQ(init[1].message, WM_INITMENUPOPUP);
            EXPECT_EQ(init[1].wParam, popup(kFile));
            // The low word is the popup's position in the bar. The high word is 0 for a popup of
            // the bar and 1 for the system menu.
            EXPECT_EQ(init[1].lParam, MAKELONG(kFile, 0));
            // Below its title, on the bar's bottom rule; the title highlighted.
            ASSERT_TRUE(popupOpen());
            EXPECT_EQ(popupRect().left, title(kFile).left);
            EXPECT_EQ(popupRect().top, title(kFile).bottom);
            EXPECT_TRUE(Highlighted(title(kFile)));
            EXPECT_FALSE(Highlighted(title(kEdit)));
            EXPECT_FALSE(Highlighted(item(0)));  // the mouse highlights nothing yet
            EXPECT_EQ(PixelAt(popupRect().left, popupRect().top + 3), 0x000000u);  // the border
            headless::SaveScreen("menu-file-by-mouse");
            // Moving across the bar opens the title under the mouse.
            headless::MouseMove(CenterX(title(kEdit)), CenterY(title(kEdit)));
        },
        [&] {
            std::vector<Received> init = take({WM_INITMENUPOPUP});
            ASSERT_EQ(init.size(), 1u);
            EXPECT_EQ(init[0].wParam, popup(kEdit));
            EXPECT_EQ(init[0].lParam, MAKELONG(kEdit, 0));
            EXPECT_EQ(popupRect().left, title(kEdit).left);
            EXPECT_TRUE(Highlighted(title(kEdit)));
            headless::MouseMove(CenterX(item(1)), CenterY(item(1)));
        },
        [&] {
            EXPECT_TRUE(Highlighted(item(1)));
            headless::Click(CenterX(item(1)), CenterY(item(1)));
        },
        [&] {
            std::vector<Received> commands = take({WM_COMMAND});
            ASSERT_EQ(commands.size(), 1u);
            // 22 is the command of Edit's second item; the first item has 21.
            EXPECT_EQ(commands[0].wParam, 22);
            // A command chosen from a menu carries 0 here, while one from an accelerator has 1 in
            // the high word.
            EXPECT_EQ(commands[0].lParam, 0);
            EXPECT_TRUE(commandAfterMenuMode);  // posted, after menu mode has ended
            EXPECT_FALSE(Highlighted(title(kEdit)));
        },
    });
}

// Two ways to give up a menu with the mouse: a press in the client area, and a second press on the
// title whose popup is open. The click between them also shows that a closed menu can be opened
// again.
TEST_F(MenuTest, PressesOutsideOrOnTheOpenTitleCloseWithoutACommand) {
    Run({
        [&] { headless::Click(CenterX(title(kView)), CenterY(title(kView))); },
        [&] {
            ASSERT_TRUE(popupOpen());
            // Drops what opening the menu logged, so that the check for WM_LBUTTONDOWN concerns
            // the press in the client area alone.
            take({});
            headless::Click(200, 200);  // in the client area
        },
        [&] {
            EXPECT_FALSE(popupOpen());
            EXPECT_FALSE(MenuModeActive());
            EXPECT_TRUE(take({WM_COMMAND, WM_LBUTTONDOWN}).empty());  // the press went to the menu
            headless::Click(CenterX(title(kView)), CenterY(title(kView)));
        },
        [&] {
            ASSERT_TRUE(popupOpen());
            // The same click that opened the popup now has to close it, not open it anew.
            headless::Click(CenterX(title(kView)), CenterY(title(kView)));
        },
        [&] {
            EXPECT_FALSE(popupOpen());
            EXPECT_FALSE(MenuModeActive());
            EXPECT_TRUE(take({WM_COMMAND}).empty());
        },
    });
}

// Alt alone selects the bar without a popup. Right and Left change the title, Down opens its
// popup, and from then on Right and Left open the neighbouring popup instead.
TEST_F(MenuTest, AltSelectsTheBarArrowsMoveAndEnterChooses) {
    Run({
        [&] { headless::Press(VK_MENU); },
        [&] {
            EXPECT_TRUE(MenuModeActive());
            EXPECT_TRUE(Highlighted(title(kFile)));
            EXPECT_FALSE(popupOpen());
            EXPECT_EQ(take({WM_INITMENU, WM_INITMENUPOPUP}).size(), 1u);  // WM_INITMENU only
            headless::Press(VK_RIGHT);
        },
        [&] {
            EXPECT_TRUE(Highlighted(title(kEdit)));
            EXPECT_FALSE(Highlighted(title(kFile)));
            EXPECT_FALSE(popupOpen());
            headless::Press(VK_DOWN);
        },
        [&] {
            std::vector<Received> init = take({WM_INITMENUPOPUP});
            ASSERT_EQ(init.size(), 1u);
            EXPECT_EQ(init[0].lParam, MAKELONG(kEdit, 0));
            EXPECT_TRUE(Highlighted(item(0)));
            headless::Press(VK_DOWN);
            headless::Press(VK_DOWN);
            headless::Press(VK_DOWN);  // round the end to the first again
            // From item 0 the first three presses go round to item 0, and this fourth one lands on
            // item 1. A highlight that stopped at the last item would fail the check below.
            headless::Press(VK_DOWN);
        },
        [&] {
            EXPECT_TRUE(Highlighted(item(1)));
            EXPECT_FALSE(Highlighted(item(0)));
            headless::Press(VK_RIGHT);  // the next popup opens, its first item highlighted
        },
        [&] {
            std::vector<Received> init = take({WM_INITMENUPOPUP});
            ASSERT_EQ(init.size(), 1u);
            EXPECT_EQ(init[0].wParam, popup(kView));
            EXPECT_EQ(init[0].lParam, MAKELONG(kView, 0));
            EXPECT_EQ(popupRect().left, title(kView).left);
            headless::Press(VK_LEFT);
        },
        [&] {
            EXPECT_EQ(popupRect().left, title(kEdit).left);
            // Edit was left with item 1 highlighted, but a popup opened again starts at its first
            // item.
            EXPECT_TRUE(Highlighted(item(0)));
            headless::Press(VK_RETURN);
        },
        [&] {
            std::vector<Received> commands = take({WM_COMMAND});
            ASSERT_EQ(commands.size(), 1u);
            // 21 belongs to the first item. Had the old highlight been kept, Enter would have sent
            // 22.
            EXPECT_EQ(commands[0].wParam, 21);
            EXPECT_FALSE(MenuModeActive());
        },
    });
}

TEST_F(MenuTest, AltLetterOpensThatPopupAndAnItemsLetterChoosesIt) {
    Run({
        [&] { headless::Press('F', {VK_MENU}); },
        [&] {
            ASSERT_TRUE(popupOpen());
            EXPECT_EQ(popupRect().left, title(kFile).left);
            EXPECT_TRUE(Highlighted(item(0)));
            // Clears the messages of Alt+F, so the single entry expected next can come only from
            // the letter O.
            take({});
            headless::Press('O');
        },
        [&] {
            std::vector<Received> got = take({WM_COMMAND, WM_CHAR, WM_SYSCHAR, WM_KEYDOWN});
            ASSERT_EQ(got.size(), 1u);  // the letters went to the menu, not to the window
            EXPECT_EQ(got[0].message, WM_COMMAND);
            EXPECT_EQ(got[0].wParam, 2);
            EXPECT_FALSE(MenuModeActive());
            // A letter no title has: a beep, and no menu.
            headless::Press('K', {VK_MENU});
        },
        [&] {
            EXPECT_EQ(headless::Beeps(), 1);
            EXPECT_FALSE(MenuModeActive());
            EXPECT_TRUE(take({WM_INITMENU}).empty());
        },
    });
}

// Escape goes back one level at a time, from popup to bar and from bar to window, whereas Alt on a
// selected bar leaves at once.
TEST_F(MenuTest, EscapeClosesThePopupThenTheBarAndAltLeavesTheBar) {
    Run({
        [&] { headless::Press('E', {VK_MENU}); },
        [&] {
            ASSERT_TRUE(popupOpen());
            headless::Press(VK_ESCAPE);
        },
        [&] {
            EXPECT_FALSE(popupOpen());
            EXPECT_TRUE(MenuModeActive());
            // The bar keeps the title whose popup was closed.
            EXPECT_TRUE(Highlighted(title(kEdit)));
            headless::Press(VK_ESCAPE);
        },
        [&] {
            EXPECT_FALSE(MenuModeActive());
            EXPECT_FALSE(Highlighted(title(kEdit)));
            headless::Press(VK_MENU);
        },
        [&] {
            // A new Alt starts at the first title, not at Edit, where the bar was last left.
            EXPECT_TRUE(Highlighted(title(kFile)));
            headless::Press(VK_MENU);
        },
        [&] {
            EXPECT_FALSE(MenuModeActive());
            EXPECT_FALSE(Highlighted(title(kFile)));
            EXPECT_TRUE(take({WM_COMMAND, WM_SYSCOMMAND}).empty());
        },
    });
}

TEST_F(MenuTest, GrayedItemIsDrawnGrayAndCannotBeChosenUntilEnabled) {
    Run({
        [&] { headless::Press('F', {VK_MENU}); },
        [&] {
            win::PixelRect grayed = Inset(item(kGrayedItem));
            EXPECT_GT(CountColor(grayed, kGray), 0);
            // No black at all means the whole text is gray. The enabled item checked next is the
            // control: there the same count does find black.
            EXPECT_EQ(CountColor(grayed, 0x000000), 0);
            EXPECT_GT(CountColor(Inset(item(4)), 0x000000), 0);  // "E&xit", drawn black
            // From item 0 the first press goes to item 1, and the second skips the separator at
            // position 2 and lands on position 3.
            headless::Press(VK_DOWN);
            headless::Press(VK_DOWN);  // past the separator, onto the grayed item
        },
        [&] {
            // The highlight may rest on a grayed item; what is refused is choosing it.
            EXPECT_TRUE(Highlighted(item(kGrayedItem)));
            // Enter, the item's letter and a click are tried in turn. None may send a command or
            // close the popup.
            headless::Press(VK_RETURN);
            headless::Press('G');
            headless::Click(CenterX(item(kGrayedItem)), CenterY(item(kGrayedItem)));
        },
        [&] {
            EXPECT_TRUE(popupOpen());
            EXPECT_TRUE(take({WM_COMMAND}).empty());
            // Enabled while the popup is open, it is drawn anew and can be chosen.
            EXPECT_EQ(EnableMenuItem(popup(kFile), 3, MF_ENABLED), MF_GRAYED);
        },
        [&] {
            // The redraw needs no key or mouse move, only the change of state in the step before.
            EXPECT_EQ(CountColor(Inset(item(kGrayedItem)), kGray), 0);
            // The highlight is still on this item, so Enter alone now chooses it.
            headless::Press(VK_RETURN);
        },
        [&] {
            std::vector<Received> commands = take({WM_COMMAND});
            // Exactly one command, so the three refused attempts have left nothing behind that
            // comes out late.
            ASSERT_EQ(commands.size(), 1u);
            EXPECT_EQ(commands[0].wParam, 3);
        },
    });
}

TEST_F(MenuTest, CheckMarksKeyLabelsAndMnemonicsOnTheScreen) {
    Run({
        [&] { headless::Press('E', {VK_MENU}); },
        [&] {
            const int cw = Cell();
            auto checkArea = [&](int index) {
                // The check mark stands in the first two cells of the item. Item 1, which is
                // unchecked, must have no black there.
                win::PixelRect r = item(index);
                return win::PixelRect{r.left, r.top, r.left + 2 * cw, r.bottom};
            };
            EXPECT_GT(CountColor(checkArea(kCheckedItem), 0x000000), 10);
            EXPECT_EQ(CountColor(checkArea(1), 0x000000), 0);
            // The key label "Del" ends one cell before the item's right edge.
            win::PixelRect cut = item(0);
            // Three letters and the one-cell margin make four cells.
            win::PixelRect labelArea{cut.right - 4 * cw, cut.top, cut.right, cut.bottom};
            win::PixelRect ink = coretest::InkBox(labelArea, kNavy);  // the item is highlighted
            EXPECT_LE(ink.right, cut.right - cw);
            // Half a cell of play, as the last letter need not fill its cell. With a cell of 8 and
            // a right edge of 200, the ink has to end above 188 and at most at 192.
            EXPECT_GT(ink.right, cut.right - cw - cw / 2);
            // "&Edit" underlines its E and nothing else.
            win::PixelRect t = title(kEdit);
            const win::SystemFont &font = win::SystemFont::Get();
            // The underline lies just below the baseline but stays inside the cell: with an ascent
            // of 12 and a cell height of 13, min(13, 12) gives row 12.
            int underline = t.top + 1 + std::min(font.ascent() + 1, font.cellHeight() - 1);
            win::PixelRect eCell{t.left + cw, underline, t.left + 2 * cw, underline + 1};
            win::PixelRect dCell{t.left + 2 * cw, underline, t.left + 3 * cw, underline + 1};
            // The area is one pixel high and one cell wide, so a count of cw means the line runs
            // the full width of the E. The zero for the next cell shows that it stops there.
            EXPECT_EQ(CountColor(eCell, 0xFFFFFF), cw);  // the title is highlighted: white on navy
            EXPECT_EQ(CountColor(dCell, 0xFFFFFF), 0);
            headless::SaveScreen("menu-edit-by-keyboard");
            // The call returns the state before the change. The popup is still open, so the next
            // step can check that the mark is gone from the screen too.
            EXPECT_EQ(CheckMenuItem(popup(kEdit), 23, MF_UNCHECKED), MF_CHECKED);
        },
        [&] {
            const int cw = Cell();
            win::PixelRect r = item(kCheckedItem);
            EXPECT_EQ(CountColor({r.left, r.top, r.left + 2 * cw, r.bottom}, 0x000000), 0);
            // One Escape for the popup and one for the bar, so that menu mode is over when the
            // steps end.
            headless::Press(VK_ESCAPE);
            headless::Press(VK_ESCAPE);
        },
    });
}

// Choosing Close takes the window down, so the last step must not be reached, and the order of
// messages is read from the log after Run returns.
TEST_F(MenuTest, SystemMenuCloseSendsScCloseAndThenWmClose) {
    Run({
        [&] { headless::Press(VK_SPACE, {VK_MENU}); },
        [&] {
            std::vector<Received> init = take({WM_INITMENU, WM_INITMENUPOPUP});
            ASSERT_EQ(init.size(), 2u);
            EXPECT_EQ(init[1].wParam, GetSystemMenu(frame_, FALSE));
            // Position 0, and 1 in the high word for the system menu.
            EXPECT_EQ(init[1].lParam, MAKELONG(0, 1));
            ASSERT_TRUE(popupOpen());
            EXPECT_EQ(popupRect().left, title(kFile).left);  // the bar's left edge
            EXPECT_TRUE(Highlighted(item(0)));
            headless::SaveScreen("menu-system");
            headless::Press(VK_RETURN);
        },
        [&] { ADD_FAILURE() << "the window should be gone"; },
    });
    std::vector<WORD> order;
    for (const Received &r : coretest::Log())
        if (r.message == WM_SYSCOMMAND || r.message == WM_CLOSE || r.message == WM_DESTROY)
            order.push_back(r.message);
    // Default handling leads from one to the next: SC_CLOSE brings WM_CLOSE, which destroys the
    // window.
    EXPECT_EQ(order, (std::vector<WORD>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    EXPECT_EQ(coretest::Filtered({WM_SYSCOMMAND}).at(0).wParam, SC_CLOSE);
}

TEST_F(MenuTest, AGrayedCloseKeepsTheWindowFromAltF4AndTheSystemMenu) {
    HMENU system = GetSystemMenu(frame_, FALSE);
    ASSERT_NE(system, 0);
    // A second call gives the same handle, so the state set through it below is the one the window
    // goes by.
    EXPECT_EQ(GetSystemMenu(frame_, FALSE), system);
    EXPECT_EQ(EnableMenuItem(system, SC_CLOSE, MF_GRAYED), 0);
    Run({
        [&] { headless::Press(VK_F4, {VK_MENU}); },
        [&] {
            EXPECT_TRUE(IsWindow(frame_));
            headless::Press(VK_SPACE, {VK_MENU});
        },
        [&] {
            // Close is the highlighted item but grayed, so Enter does nothing and the menu stays
            // open for the Escape.
            headless::Press(VK_RETURN);
            headless::Press(VK_ESCAPE);  // out of the system menu at once
        },
        [&] {
            EXPECT_FALSE(MenuModeActive());
            // Covers both attempts, Alt+F4 and the menu: not even WM_SYSCOMMAND may be sent.
            EXPECT_TRUE(take({WM_SYSCOMMAND, WM_CLOSE}).empty());
            EXPECT_EQ(EnableMenuItem(system, SC_CLOSE, MF_ENABLED), MF_GRAYED);
            // The same key works once the item is enabled, so it was the gray state alone that
            // held it back.
            headless::Press(VK_F4, {VK_MENU});
        },
        [&] { ADD_FAILURE() << "Alt+F4 should have closed the window"; },
    });
}

// The window goes away while the menu's own loop is still running. That loop has to notice and
// return, or Run would not come back.
TEST_F(MenuTest, TheWindowClosedWhileItsMenuIsOpenEndsMenuMode) {
    Run({
        [&] { headless::Press('F', {VK_MENU}); },
        [&] {
            ASSERT_TRUE(popupOpen());
            headless::CloseButton();  // dispatched by the menu's own loop
        },
        [&] { ADD_FAILURE() << "the window should be gone"; },
    });
    // The mode is kept in win::Sys(), not in the window, so it has to be reset when the window is
    // destroyed.
    EXPECT_FALSE(MenuModeActive());
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(win::Sys().windows.liveWindows(), 0);
}

// The calls that change a state return the previous one, with 0 for a plain enabled item and -1
// when there is no such item.
TEST_F(MenuTest, ItemStatesByCommandOrPositionAndTheirPreviousValues) {
    HMENU file = popup(kFile);
    EXPECT_EQ(EnableMenuItem(file, 1, MF_GRAYED), 0);
    EXPECT_EQ(EnableMenuItem(file, 1, MF_DISABLED), MF_GRAYED);
    // MF_DISABLED has replaced MF_GRAYED; the two are not combined.
    EXPECT_EQ(GetMenuState(file, 1, MF_BYCOMMAND), MF_DISABLED);
    EXPECT_EQ(EnableMenuItem(file, kGrayedItem, MF_BYPOSITION | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(file, 99, MF_GRAYED), -1);
    // File has five items at positions 0 to 4, so 5 is the first position past the end.
    EXPECT_EQ(EnableMenuItem(file, 5, MF_BYPOSITION), -1);
    // By command from the bar, the popups are searched.
    EXPECT_EQ(CheckMenuItem(bar(), 23, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(bar(), 23, MF_CHECKED), 0);
    // Read from the popup itself, to show that the call on the bar changed the popup's own item.
    EXPECT_EQ(GetMenuState(popup(kEdit), 23, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_SEPARATOR);
    // For a popup the high byte holds its number of items: MF_POPUP is 0x10 and 5 << 8 is 0x500,
    // together 0x510.
    EXPECT_EQ(GetMenuState(bar(), kFile, MF_BYPOSITION), MF_POPUP | (5 << 8));
    // 0xFFFF is -1 in 16 bits, the answer for an item that is not found.
    EXPECT_EQ(GetMenuState(bar(), 77, MF_BYCOMMAND), 0xFFFF);
    EXPECT_EQ(GetSubMenu(bar(), 3), 0);
    EXPECT_EQ(LoadMenu(1, "Missing"), 0);

    // A grayed title is drawn gray.
    headless::PumpUntilIdle();
    // The count before the change is the baseline: any gray found afterwards comes from the new
    // state.
    EXPECT_EQ(CountColor(title(kView), kGray), 0);
    EXPECT_EQ(EnableMenuItem(bar(), kView, MF_BYPOSITION | MF_GRAYED), 0);
    EXPECT_GT(CountColor(title(kView), kGray), 0);

    // The window's menus go with it.
    int before = win::Sys().menus.menus.liveMenus();
    // The first call makes the window's own system menu, which raises the count by one.
    GetSystemMenu(frame_, FALSE);
    EXPECT_EQ(win::Sys().menus.menus.liveMenus(), before + 1);
    DestroyWindow(frame_);
    // The count stood at before + 1 and five menus go with the window, which leaves before - 4.
    EXPECT_EQ(win::Sys().menus.menus.liveMenus(),
              before - 4);  // the bar, three popups, the system menu
}

// A menu whose resource name is a number is found through MAKEINTRESOURCE, which passes the number
// in place of a name string.
TEST_F(MenuTest, AMenuCanBeLoadedByNumber) {
    std::string error;
    ASSERT_TRUE(win::RegisterResourceScript(
        "12 MENU BEGIN POPUP \"&One\" BEGIN MENUITEM \"&A\", 5 END END", &error))
        << error;
    HMENU menu = LoadMenu(1, MAKEINTRESOURCE(12));
    ASSERT_NE(menu, 0);
    // 0 means the item exists and is enabled and unchecked; a missing one would give 0xFFFF.
    EXPECT_EQ(GetMenuState(GetSubMenu(menu, 0), 5, MF_BYCOMMAND), 0);
}

}  // namespace
}  // namespace menutest
