// SPDX-License-Identifier: MIT
// Helpers for the frame's tests: the system font's own rendering of a text
// to compare with; documents and screen positions come from the editing
// tests' helpers.
#pragma once
#include <string>
#include <vector>

#include "editor/editing/EditingTestSupport.h"
#include "support/EditorHarness.h"

// True when the window's client area shows exactly this text, cell by cell,
// at the client position, in these colours (0x00RRGGBB). The pixels are the
// window's own, beneath the caret; rows below the client area are not compared.
bool WindowShowsText(HWND window, int x, int y, const std::string &text, uint32_t fg, uint32_t bg,
                     int height = 16);
using editing_test::ClientOrigin;
// Whether an item of the main window's popup at `popup` is grayed now.
bool Grayed(int popup, WORD item);
// Replaces the document with these lines (cursor on the first line).
inline void SetDocument(const std::vector<std::string> &lines) {
    editing_test::LoadLines(lines);
}
