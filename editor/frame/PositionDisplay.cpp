// The position display at the right of the bottom strip: the caret's line
// and column, both counted from 1.
#include <cstdio>

#include "EditorState.h"
#include "frame/Frame.h"

namespace {

void PaintPosition(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    char text[32];
    std::snprintf(text, sizeof text, "L:% 5d C:% 4d", editor.currentIndex + 1,
                  editor.caretColumn + 1);
    // Fourteen characters: a five-digit line number pushes the last one out.
    // The text starts at the display's own corner, whatever part is uncovered.
    TextOut(dc, 0, 0, text, 14);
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
