// SPDX-License-Identifier: MIT
#include "core/window/NonClientPainter.h"

#include "core/System.h"
#include "core/draw/Chrome.h"
#include "core/draw/ControlChrome.h"
#include "core/menu/MenuBar.h"

namespace win {

namespace {

// The window's whole frame on its top-level surface, or (onlyBar) its
// vertical bar alone.
void Paint(Window &w, bool onlyBar) {
    WindowManager &wm = Sys().windows;
    Window &top = wm.get(wm.topLevelOf(w.handle));
    int ox, oy;
    wm.surfaceOrigin(w, &ox, &oy);
    // Moves the rectangle to zero and then to the window's place on the surface, keeping its size:
    // 20, 30 to 120, 80 with origin 25, 50 becomes 25, 50 to 125, 100.
    PixelRect area = w.rect.offset(-w.rect.left, -w.rect.top).offset(ox, oy);
    // A child is limited to its parent's client area.
    if (w.parent) {
        Window &parent = wm.get(w.parent);
        int px, py;
        wm.clientSurfaceOrigin(parent, &px, &py);
        area = area.intersect(wm.clientRect(parent).offset(px, py));
    }
    NonClientLayout l = wm.layout(w);
    // Layout rectangles are relative to the window, so the bar needs the same offset before it can
    // be intersected.
    if (onlyBar) area = area.intersect(l.verticalBar.offset(ox, oy));
    if (area.empty()) return;
    // Clipping narrows area but leaves the origin at ox, oy, so a partly hidden child still draws
    // its parts in their proper places.
    Canvas canvas(Sys().screen.surface(top), area, ox, oy);
    if (!onlyBar) {
        PixelRect bounds{0, 0, w.rect.width(), w.rect.height()};
        DrawWindowBorder(canvas, bounds, l.border);
        if (!l.caption.empty()) DrawCaptionBar(canvas, l.caption, w.text);
        if (!l.menuBar.empty()) PaintMenuBar(canvas, w, l.menuBar);
    }
    if (!l.verticalBar.empty() && w.verticalBar)
        DrawScrollBar(canvas, l.verticalBar, *w.verticalBar, wm.isEnabledChain(w.handle));
    // Only the clipped area is marked, on the top-level window that owns the surface.
    Sys().screen.markSurfaceDirty(top.handle, area);
}

}  // namespace

void PaintNonClient(Window &w) {
    Paint(w, false);
}

void PaintVerticalBar(Window &w) {
    Paint(w, true);
}

}  // namespace win
