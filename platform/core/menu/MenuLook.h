// SPDX-License-Identifier: MIT
// The look of menus as pure functions: the geometry of the bar's titles
// and of a popup's items in the system font, and their drawing (state in,
// pixels out).
#pragma once
#include <string>
#include <vector>

#include "core/draw/Canvas.h"
#include "core/menu/MenuTable.h"

namespace win {

// A menu text split at its tab, without its '&' marks. mnemonic is the
// index in text of the underlined letter (-1: none).
struct MenuLabel {
    std::string text, keyLabel;
    int mnemonic = -1;
};
MenuLabel ParseMenuLabel(const std::string &itemText);
// The mnemonic letter in upper case (ANSI), or 0.
uint8_t MnemonicOf(const std::string &itemText);

// One line of the system font, a pixel above and below, and the line that
// parts the bar from the client area.
int MenuBarPixelHeight();
// The titles' rectangles, left to right from the bar's left edge.
std::vector<PixelRect> LayoutMenuBar(const Menu &bar, const PixelRect &barRect);

struct PopupLayout {
    int width = 0, height = 0;
    std::vector<PixelRect> items;  // in the popup's own coordinates
};
PopupLayout LayoutPopup(const Menu &popup);
// The item at a point of the popup (its coordinates), or -1.
int PopupItemAt(const PopupLayout &layout, int x, int y);

// selected: the highlighted title, or -1.
void DrawMenuBar(Canvas &c, const PixelRect &barRect, const Menu &bar,
                 const std::vector<PixelRect> &titles, int selected);
// highlighted: the highlighted item, or -1.
void DrawMenuPopup(Canvas &c, const PopupLayout &layout, const Menu &popup, int highlighted);

}  // namespace win
