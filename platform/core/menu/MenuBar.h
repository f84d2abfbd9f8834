// SPDX-License-Identifier: MIT
// The menu bar in a window's non-client area, and what a window's
// destruction does to its menus.
#pragma once
#include <vector>

#include "core/draw/Canvas.h"
#include "core/window/Window.h"

namespace win {

int MenuBarHeight(HMENU menu);  // 0 for none
// Draws the bar, with the title menu mode has selected highlighted.
void PaintMenuBar(Canvas &canvas, const Window &window, const PixelRect &bar);
// The bar and its titles of a top-level window, in screen coordinates;
// empty without a bar.
PixelRect MenuBarOnScreen(const Window &window);
std::vector<PixelRect> MenuTitlesOnScreen(const Window &window);
// The bar is drawn afresh (a title was selected, grayed or enabled).
void InvalidateMenuBar(HWND window);
// Frees the window's bar and system menu (DestroyWindow).
void DestroyWindowMenus(Window &window);

}  // namespace win
