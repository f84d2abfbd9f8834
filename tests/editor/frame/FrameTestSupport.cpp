// SPDX-License-Identifier: MIT
#include "FrameTestSupport.h"

#include <algorithm>
#include <cstring>

#include "core/System.h"
#include "core/text/SystemFont.h"

// Draws the text off screen with the system font and compares it, pixel by pixel, with what the
// window's surface holds.
bool WindowShowsText(HWND window, int x, int y, const std::string &text, uint32_t fg, uint32_t bg,
                     int height) {
    const win::SystemFont &font = win::SystemFont::Get();
    int w = font.cellWidth() * static_cast<int>(text.size()), h = font.cellHeight();
    win::Framebuffer expected(w, h);
    font.DrawText(expected, 0, 0, text.data(), static_cast<int>(text.size()), fg, bg, true,
                  expected.bounds());
    win::WindowManager &wm = win::Sys().windows;
    const win::Window &win = wm.get(window);
    // A child window is drawn on its top-level window's surface, so positions are shifted by the
    // client area's origin there.
    const win::Framebuffer &surface = win::Sys().screen.surface(wm.get(wm.topLevelOf(window)));
    int ox, oy;
    wm.clientSurfaceOrigin(win, &ox, &oy);
    // In a client area 100 high, text at y 95 has 5 rows compared.
    int rows = std::min({h, height, wm.clientRect(win).height() - y});
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < w; ++col)
            if (surface.pixel(ox + x + col, oy + y + row) != expected.pixel(col, row)) return false;
    // With no row inside the client area nothing was compared, which counts as not shown.
    return rows > 0;
}

bool Grayed(int popup, WORD item) {
    HMENU menu = GetSubMenu(GetMenu(editor.frame.mainWindow), static_cast<SHORT>(popup));
    return (GetMenuState(menu, item, MF_BYCOMMAND) & MF_GRAYED) != 0;
}
