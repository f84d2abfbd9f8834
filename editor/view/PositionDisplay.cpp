// SPDX-License-Identifier: MIT
// The position display at the right of the bottom strip: the caret's line
// and column, both counted from 1.
#include <cstdio>

#include "EditorState.h"
#include "view/View.h"

namespace {

// The text fills every cell of the display, so that a shorter one paints
// over a longer one before it without erasing. A display narrower than the
// whole text (the window is) drops the labels rather than digits.
void PaintPosition(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const int line = editor.document.currentIndex + 1, column = editor.view.caretColumn + 1;
    char text[32];
    int length;
    if (client.right >= kPositionCells * editor.frame.charWidth)
        length = std::snprintf(text, sizeof text, "L:% 5d C:% 4d", line, column);
    else
        length = std::snprintf(text, sizeof text, "%d:%d", line, column);
    while (length < kPositionCells) text[length++] = ' ';
    // The text starts at the display's own corner, whatever part is uncovered.
    TextOut(dc, 0, 0, text, static_cast<SHORT>(length));
    EndPaint(hwnd, &ps);
}

}  // namespace

LONG POSWNDPROC(HWND hwnd, WORD message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintPosition(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
