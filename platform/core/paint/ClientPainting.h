// SPDX-License-Identifier: MIT
// Drawing a window's client area through a canvas, for the layer's own
// window classes: the handler's WM_PAINT, clipped to the update area.
#pragma once
#include <functional>

#include "core/draw/Canvas.h"
#include "win/types.h"

namespace win {

// BeginPaint, then draw once per visible piece of the update area (the
// canvas in client coordinates, with the client rectangle), then EndPaint.
void PaintClientArea(HWND window, const std::function<void(Canvas &, const PixelRect &)> &draw);

}  // namespace win
