// SPDX-License-Identifier: MIT
// The look of the window system's parts, as pure drawing functions: state
// in, pixels out. Controls and non-client areas draw only through these.
#pragma once
#include "core/draw/Canvas.h"
#include "core/scroll/ScrollBarState.h"

namespace win {

enum class ArrowDirection { Up, Down, Left, Right };

// The classic palette of the chrome, as pixels.
uint32_t ChromePixel(int systemColorIndex);

void DrawRaisedBox(Canvas &c, const PixelRect &r, bool pressed);
void DrawArrow(Canvas &c, const PixelRect &r, ArrowDirection d, bool enabled);
void DrawScrollBar(Canvas &c, const PixelRect &bounds, const ScrollBarState &bar, bool enabled);
void DrawWindowBorder(Canvas &c, const PixelRect &bounds, int width);

}  // namespace win
