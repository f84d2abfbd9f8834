// SPDX-License-Identifier: MIT
// Test hook of the paint cycle: how often a window has painted, so that a
// test can tell that a run of changes was drawn once, not once each.
#pragma once
#include "win/types.h"

// The BeginPaint calls of the window since it was made (0 for no window).
unsigned PaintTestCount(HWND window);
