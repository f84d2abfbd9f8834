// Helpers for the frame's tests: documents built straight into the line
// list, and the system font's own rendering of a text to compare with.
#pragma once
#include <string>
#include <vector>

#include "support/EditorHarness.h"

// Replaces the document with these lines (cursor on the first line).
void SetDocument(const std::vector<std::string> &lines);
// True when the window's client area shows exactly this text, cell by cell,
// at the client position, in these colours (0x00RRGGBB). The pixels are the
// window's own, beneath the caret; rows below the client area are not compared.
bool WindowShowsText(HWND window, int x, int y, const std::string &text, uint32_t fg, uint32_t bg,
                     int height = 16);
// Screen position of a window's client origin.
void ClientOrigin(HWND window, int *x, int *y);
