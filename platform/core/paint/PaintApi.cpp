// SPDX-License-Identifier: MIT
// The paint cycle: InvalidateRect, ValidateRect, UpdateWindow,
// GetUpdateRect, BeginPaint, EndPaint and ScrollWindow. Invalidating only
// records the area; pixels change when the window handles WM_PAINT.
#include <optional>

#include "core/System.h"
#include "core/gdi/Rects.h"
#include "core/gdi/SystemColors.h"
#include "core/window/WindowOps.h"
#include "win/testing/paint.h"
#include "win/win.h"

using namespace win;

void InvalidateRect(HWND h, const RECT *rect, BOOL erase) {
    Window *w = Sys().windows.find(h);
    if (!w) return;
    if (rect) {
        PixelRect r = ToPixelRect(*rect);
        InvalidateClient(*w, &r, erase);
    } else {
        InvalidateClient(*w, nullptr, erase);
    }
}

void ValidateRect(HWND h, const RECT *rect) {
    Window *w = Sys().windows.find(h);
    if (!w) return;
    if (!rect) {
        w->update = {};
        w->erasePending = false;
        return;
    }
    // The update area is a rectangle: it shrinks only where the validated
    // rectangle covers it across its whole width or height.
    PixelRect v = ToPixelRect(*rect), &u = w->update;
    if (v.left <= u.left && v.right >= u.right) {
        if (v.top <= u.top && v.bottom > u.top)
            u.top = std::min(v.bottom, u.bottom);
        else if (v.bottom >= u.bottom && v.top < u.bottom)
            u.bottom = std::max(v.top, u.top);
    } else if (v.top <= u.top && v.bottom >= u.bottom) {
        if (v.left <= u.left && v.right > u.left)
            u.left = std::min(v.right, u.right);
        else if (v.right >= u.right && v.left < u.right)
            u.right = std::max(v.left, u.left);
    }
    if (u.empty()) {
        u = {};
        w->erasePending = false;
    }
}

void UpdateWindow(HWND h) {
    Window *w = Sys().windows.find(h);
    if (w && !w->update.empty() && Sys().windows.isShowing(h)) SendMessage(h, WM_PAINT, 0, 0);
}

BOOL GetUpdateRect(HWND h, RECT *rect, BOOL erase) {
    Window *w = Sys().windows.find(h);
    if (!w) return FALSE;
    if (rect) *rect = ToRECT(w->update.empty() ? PixelRect{} : w->update);
    if (w->update.empty()) return FALSE;
    if (erase && w->erasePending) {
        // The erasing is clipped to the update area, as in BeginPaint: the
        // rest of the window keeps its pixels.
        // A window's own context may be in the middle of a paint: its clip
        // comes back afterwards.
        HDC dc = GetDC(h);
        DeviceContext *context = Sys().gdi.dc(dc);
        std::optional<PixelRect> clip;
        if (context) {
            clip = context->paintClip;
            context->paintClip = w->update;
        }
        w->erasePending = SendMessage(h, WM_ERASEBKGND, dc, 0) == 0;
        if ((context = Sys().gdi.dc(dc)) != nullptr) context->paintClip = clip;
        ReleaseDC(h, dc);
    }
    return TRUE;
}

HDC BeginPaint(HWND h, PAINTSTRUCT *ps) {
    System &sys = Sys();
    if (!ps) return 0;
    // Cleared first: the EndPaint that follows a failed BeginPaint must
    // find no context to release.
    *ps = PAINTSTRUCT{};
    Window *w = sys.windows.find(h);
    if (!w) return 0;
    PixelRect area = w->update;
    bool erase = w->erasePending;
    w->paints++;
    w->update = {};
    w->erasePending = false;
    HideCaret(h);
    HDC dc = GetDC(h);
    DeviceContext *context = sys.gdi.dc(dc);
    if (context) context->paintClip = area;
    ps->hdc = dc;
    ps->rcPaint = ToRECT(area);
    // The caret generation tells EndPaint whether this is still the caret
    // BeginPaint hid.
    uint32_t generation = sys.caret.generation();
    ps->rgbReserved[0] = static_cast<BYTE>(generation);
    ps->rgbReserved[1] = static_cast<BYTE>(generation >> 8);
    ps->rgbReserved[2] = sys.caret.owner() == h ? 1 : 0;
    if (erase) ps->fErase = SendMessage(h, WM_ERASEBKGND, dc, 0) == 0;
    return dc;
}

void EndPaint(HWND h, const PAINTSTRUCT *ps) {
    System &sys = Sys();
    if (!ps) return;
    if (DeviceContext *context = sys.gdi.dc(ps->hdc)) context->paintClip.reset();
    ReleaseDC(h, ps->hdc);
    uint32_t generation = ps->rgbReserved[0] | (ps->rgbReserved[1] << 8);
    if (ps->rgbReserved[2] && (sys.caret.generation() & 0xFFFF) == generation) ShowCaret(h);
}

void ScrollWindow(HWND h, SHORT dx, SHORT dy, const RECT *scrollRect, const RECT *clipRect) {
    System &sys = Sys();
    WindowManager &wm = sys.windows;
    Window *w = wm.find(h);
    if (!w || (dx == 0 && dy == 0)) return;
    PixelRect client = wm.clientRect(*w);
    PixelRect area = scrollRect ? ToPixelRect(*scrollRect).intersect(client) : client;
    if (clipRect) area = area.intersect(ToPixelRect(*clipRect));
    if (area.empty()) return;
    // Move the pixels on the surface, within what the window may touch,
    // unless all of them are to be painted anyway (a run of scrolls
    // before the next paint).
    Window &top = wm.get(wm.topLevelOf(h));
    int ox, oy;
    wm.clientSurfaceOrigin(*w, &ox, &oy);
    if (wm.isShowing(h) && w->update.intersect(area) != area)
        for (const PixelRect &piece : wm.clientClip(*w, area)) {
            sys.screen.surface(top).scroll(piece, dx, dy);
            sys.screen.markSurfaceDirty(top.handle, piece);
        }
    // Whatever was waiting to be painted inside the area moves along.
    if (!w->update.empty()) {
        PixelRect inside = w->update.intersect(area);
        if (!inside.empty()) w->update = w->update.unite(inside.offset(dx, dy).intersect(area));
    }
    // What the move uncovered.
    PixelRect uncovered;
    if (dy > 0) uncovered = {area.left, area.top, area.right, std::min(area.bottom, area.top + dy)};
    if (dy < 0)
        uncovered = {area.left, std::max(area.top, area.bottom + dy), area.right, area.bottom};
    InvalidateClient(*w, &uncovered, true);
    if (dx > 0)
        uncovered = {area.left, area.top, std::min(area.right, area.left + dx), area.bottom};
    if (dx < 0)
        uncovered = {std::max(area.left, area.right + dx), area.top, area.right, area.bottom};
    if (dx != 0) InvalidateClient(*w, &uncovered, true);
    // The caret moves with the contents.
    if (sys.caret.owner() == h && area.contains(sys.caret.x(), sys.caret.y()))
        sys.caret.offset(dx, dy);
    sys.screen.markCaretDirty();
}

unsigned PaintTestCount(HWND h) {
    const Window *w = Sys().windows.find(h);
    return w ? w->paints : 0;
}

DWORD GetSysColor(SHORT index) {
    return SystemColor(index);
}
