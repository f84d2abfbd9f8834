// SPDX-License-Identifier: MIT
// GDI: device contexts, text output, colours, brushes and metrics.
#include <algorithm>

#include "core/System.h"
#include "core/gdi/Rects.h"
#include "core/print/PrinterDriver.h"
#include "core/text/SystemFont.h"
#include "win/win.h"

using namespace win;

namespace {

// Where a context's drawing lands; false when nothing can be drawn.
bool Resolve(DeviceContext &dc, DrawTarget *t) {
    WindowManager &wm = Sys().windows;
    Window *w = wm.find(dc.window);
    // A window that isn't showing yields false, which the drawing calls treat as success with
    // nothing to draw, not as an error.
    if (!w || !wm.isShowing(dc.window)) return false;
    t->topLevel = wm.topLevelOf(dc.window);
    // Drawing goes to the surface of the top-level window, which a child window shares, so client
    // coordinates must be shifted by the origin found next.
    t->surface = &Sys().screen.surface(wm.get(t->topLevel));
    wm.clientSurfaceOrigin(*w, &t->originX, &t->originY);
    // A paint clip, when the context has one, takes the place of the whole client rectangle as the
    // area to clip. The result may be several rectangles, so callers draw once for each.
    t->clip = wm.clientClip(*w, dc.paintClip ? *dc.paintClip : wm.clientRect(*w));
    return !t->clip.empty();
}

// Tells the screen which part of a window's surface the drawing changed.
void MarkDrawn(const DrawTarget &t, const PixelRect &area) {
    if (!t.topLevel) return;
    PixelRect drawn;
    // Only the visible parts count, but they are merged into one rectangle that also covers the
    // gaps: an area spanning 0 to 100 with clips 0 to 10 and 50 to 60 is marked from 0 to 60.
    for (const PixelRect &clip : t.clip) drawn = drawn.unite(area.intersect(clip));
    Sys().screen.markSurfaceDirty(t.topLevel, drawn);
}

}  // namespace

HDC GetDC(HWND h) {
    System &sys = Sys();
    Window *w = sys.windows.find(h);
    if (!w) return 0;
    // A window with its own context gets the same handle on each call, so colours and modes set
    // earlier are still in force. ReleaseDC leaves such a context alone.
    if (w->ownDC) return w->ownDC;
    return sys.gdi.createDC(h, false);
}

int ReleaseDC(HWND, HDC dc) {
    DeviceContext *context = Sys().gdi.dc(dc);
    if (!context) return 0;
    if (!context->ownDC) Sys().gdi.deleteDC(dc);
    return 1;
}

BOOL TextOut(HDC dc, SHORT x, SHORT y, LPCSTR text, SHORT count) {
    DeviceContext *context = Sys().gdi.dc(dc);
    if (!context || !text) return FALSE;
    // Checked before the printer branch, so neither the printer nor the font is given a zero or
    // negative count.
    if (count <= 0) return TRUE;
    if (context->printer) {
        context->printer->textOut(x, y, text, count);
        return TRUE;
    }
    DrawTarget t;
    if (!Resolve(*context, &t)) return TRUE;
    const SystemFont &font = SystemFont::Get();
    uint32_t fg = PixelFromColorRef(context->textColor), bg = PixelFromColorRef(context->bkColor);
    // Any mode other than TRANSPARENT paints the cell background.
    bool opaque = context->bkMode != TRANSPARENT;
    for (const PixelRect &clip : t.clip)
        font.DrawText(*t.surface, t.originX + x, t.originY + y, text, count, fg, bg, opaque, clip);
    int left = t.originX + x, top = t.originY + y;
    // Each character takes one cell, so the width is a plain product: 5 characters of a font 8
    // wide, starting at 30, end at 70.
    MarkDrawn(t, {left, top, left + count * font.cellWidth(), top + font.cellHeight()});
    return TRUE;
}

namespace {

// Replaces one of a context's colours; the old one, or 0 for no context.
COLORREF ReplaceColor(HDC dc, COLORREF DeviceContext::*field, COLORREF color) {
    DeviceContext *context = Sys().gdi.dc(dc);
    // The 0 returned here is also the value of black, so a caller can't tell the two apart by the
    // result.
    if (!context) return 0;
    COLORREF old = context->*field;
    // Only the low 24 bits, the three colour components, are kept: 0x02FF0000 is stored as
    // 0xFF0000.
    context->*field = color & 0xFFFFFF;
    return old;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
    return ReplaceColor(dc, &DeviceContext::textColor, color);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    return ReplaceColor(dc, &DeviceContext::bkColor, color);
}

COLORREF GetTextColor(HDC dc) {
    DeviceContext *context = Sys().gdi.dc(dc);
    return context ? context->textColor : 0;
}

COLORREF GetBkColor(HDC dc) {
    DeviceContext *context = Sys().gdi.dc(dc);
    return context ? context->bkColor : 0;
}

SHORT SetBkMode(HDC dc, SHORT mode) {
    DeviceContext *context = Sys().gdi.dc(dc);
    if (!context) return 0;
    SHORT old = static_cast<SHORT>(context->bkMode);
    context->bkMode = mode;
    return old;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC *tm) {
    DeviceContext *context = Sys().gdi.dc(dc);
    if (!tm || !context) return FALSE;
    if (context->printer) {
        context->printer->textMetrics(*tm);
        return TRUE;
    }
    const SystemFont &font = SystemFont::Get();
    *tm = TEXTMETRIC{};
    tm->tmHeight = static_cast<SHORT>(font.cellHeight());
    tm->tmAscent = static_cast<SHORT>(font.ascent());
    // Taken as the remainder, so that ascent and descent always add up to the height: 16 less 12
    // gives 4.
    tm->tmDescent = static_cast<SHORT>(font.cellHeight() - font.ascent());
    tm->tmInternalLeading = static_cast<SHORT>(font.internalLeading());
    tm->tmExternalLeading = static_cast<SHORT>(font.externalLeading());
    tm->tmAveCharWidth = static_cast<SHORT>(font.cellWidth());
    tm->tmMaxCharWidth = static_cast<SHORT>(font.cellWidth());
    tm->tmWeight = 700;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x80;
    tm->tmBreakChar = 0x20;
    tm->tmPitchAndFamily = 0x30;  // fixed pitch, modern family
    tm->tmCharSet = 0;            // ANSI
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR, SHORT count) {
    DeviceContext *context = Sys().gdi.dc(dc);
    if (!context) return 0;
    if (context->printer)
        return MAKELONG(std::max<int>(count, 0) * kPrinterCharWidth, kPrinterLineHeight);
    const SystemFont &font = SystemFont::Get();
    // The text itself is not read, as the width depends on the count alone. The low word is the
    // width and the high word the height: 3 characters of 8 by 16 give 0x00100018. A negative
    // count measures as zero wide but keeps the height.
    return MAKELONG(std::max<int>(count, 0) * font.cellWidth(), font.cellHeight());
}

SHORT GetDeviceCaps(HDC dc, SHORT index) {
    DeviceContext *context = Sys().gdi.dc(dc);
    if (!context) return 0;
    if (context->printer) return context->printer->deviceCaps(index);
    int w = Sys().screen.width(), h = Sys().screen.height();
    switch (index) {
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZRES:
            return static_cast<SHORT>(w);
        case VERTRES:
            return static_cast<SHORT>(h);
        case LOGPIXELSX:
        case LOGPIXELSY:
            // Agrees with the digitized aspect that GetTextMetrics reports for the screen.
            return 96;
        default:
            return 0;
    }
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return Sys().gdi.createBrush(color & 0xFFFFFF);
}

BOOL DeleteObject(HGDIOBJ object) {
    return Sys().gdi.deleteBrush(object);
}

BOOL UnrealizeObject(HGDIOBJ object) {
    // Brushes are solid: there is no pattern origin to reset.
    return Sys().gdi.brush(object) != nullptr;
}

SHORT FillRect(HDC dc, const RECT *rect, HBRUSH brush) {
    DeviceContext *context = Sys().gdi.dc(dc);
    COLORREF color;
    // The brush is looked up last, and the colour is used only when that succeeds.
    if (!context || !rect || !Sys().gdi.brushColor(brush, &color)) return 0;
    DrawTarget t;
    if (!Resolve(*context, &t)) return 1;
    // From client to surface coordinates: a rectangle 0, 0, 50, 50 with its origin at 10, 20
    // becomes 10, 20, 60, 70.
    PixelRect r = ToPixelRect(*rect).offset(t.originX, t.originY);
    uint32_t pixel = PixelFromColorRef(color);
    for (const PixelRect &clip : t.clip) t.surface->fill(r.intersect(clip), pixel);
    // The uncut rectangle will do, since MarkDrawn limits it to the clip itself.
    MarkDrawn(t, r);
    return 1;
}
