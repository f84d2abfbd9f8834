// SPDX-License-Identifier: MIT
// A press on a scroll bar, followed to its release: the arrows send line
// codes and repeat while held, the shaft sends page codes, dragging the
// thumb sends SB_THUMBTRACK while it moves and SB_THUMBPOSITION on release,
// and every release ends with SB_ENDSCROLL.
#pragma once
#include "win/types.h"

namespace win {

// The window's own vertical bar: WM_NCLBUTTONDOWN on it, then the mouse
// and timer messages of the press. Returns 0.
LONG HandleWindowBarMouse(HWND window, WORD message, WPARAM wParam, LPARAM lParam);
// A scroll-bar control: its WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP and
// WM_TIMER.
LONG HandleControlBarMouse(HWND control, WORD message, WPARAM wParam, LPARAM lParam);

enum : WORD { kScrollRepeatTimer = 0xFFFE };
enum { kScrollRepeatDelay = 400, kScrollRepeatInterval = 50 };

}  // namespace win
