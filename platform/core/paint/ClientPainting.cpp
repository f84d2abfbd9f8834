// SPDX-License-Identifier: MIT
#include "core/paint/ClientPainting.h"

#include "core/System.h"
#include "core/gdi/Rects.h"
#include "win/win.h"

namespace win {

// BeginPaint empties the window's update area, so the clipping works from the copy in ps.rcPaint.
// The window is looked up only afterwards, since BeginPaint may send WM_ERASEBKGND to its handler.
// EndPaint runs even when nothing was drawn.
void PaintClientArea(HWND h, const std::function<void(Canvas &, const PixelRect &)> &draw) {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    WindowManager &wm = Sys().windows;
    Window *w = wm.find(h);
    if (w && wm.isShowing(h)) {
        int ox, oy;
        wm.clientSurfaceOrigin(*w, &ox, &oy);
        HWND top = wm.topLevelOf(h);
        Framebuffer &surface = Sys().screen.surface(wm.get(top));
        PixelRect client = wm.clientRect(*w);
        for (const PixelRect &clip : wm.clientClip(*w, ToPixelRect(ps.rcPaint))) {
            Canvas canvas(surface, clip, ox, oy);
            draw(canvas, client);
            Sys().screen.markSurfaceDirty(top, clip);
        }
    }
    EndPaint(h, &ps);
}

}  // namespace win
