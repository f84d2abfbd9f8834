// SPDX-License-Identifier: MIT
// Draws what lies outside a window's client area: border, caption bar,
// menu bar and the window's own vertical scroll bar.
#pragma once
#include "core/window/Window.h"

namespace win {
void PaintNonClient(Window &window);
// The vertical scroll bar alone, when nothing else of the frame changed.
void PaintVerticalBar(Window &window);
}
