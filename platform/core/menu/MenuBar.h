// The menu bar in a window's non-client area.
#pragma once
#include "core/draw/Canvas.h"
#include "core/window/Window.h"

namespace win {
int MenuBarHeight(HMENU menu);  // 0 for none
void PaintMenuBar(Canvas &canvas, const Window &window, const PixelRect &bar);
}  // namespace win
