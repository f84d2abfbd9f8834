// SPDX-License-Identifier: MIT
// The predefined "scrollbar" class: a bar as a child window, horizontal
// unless SBS_VERT, sending WM_HSCROLL or WM_VSCROLL to its parent.
#pragma once
#include "core/scroll/ScrollBarState.h"
#include "core/window/WindowManager.h"

namespace win {
void RegisterScrollBarClass(WindowManager &wm);
ScrollBarState *ControlBar(HWND control);  // nullptr unless a scroll-bar control
}  // namespace win
