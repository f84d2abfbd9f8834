// SPDX-License-Identifier: MIT
// SetScrollRange, GetScrollRange, SetScrollPos and GetScrollPos for a
// window's own vertical bar (SB_VERT) and for scroll-bar controls (SB_CTL).
#include "core/System.h"
#include "core/scroll/ScrollBarControl.h"
#include "win/win.h"

using namespace win;

namespace {

// The bar belongs to the window and is only borrowed here. Null comes back for an unknown window,
// a window without the bar asked for, or SB_CTL on something that is not a scroll-bar control; the
// callers then do nothing or give zero.
ScrollBarState *BarOf(HWND h, SHORT which) {
    Window *w = Sys().windows.find(h);
    if (!w) return nullptr;
    if (which == SB_CTL) return ControlBar(h);
    if (which == SB_VERT) return w->verticalBar.get();
    return nullptr;  // FIXME: no window has its own horizontal bar
}

// A bar is drawn again only when it would look different, and a window's
// own bar alone, without the rest of its frame.
void Redraw(HWND h, SHORT which, ScrollBarState *bar) {
    Window *w = Sys().windows.find(h);
    if (!w || !bar->changedUnshown) return;
    bar->changedUnshown = false;
    if (which == SB_CTL)
        InvalidateRect(h, nullptr, FALSE);
    else
        w->verticalBarDirty = true;
}

}  // namespace

void SetScrollRange(HWND h, SHORT which, SHORT minimum, SHORT maximum, BOOL redraw) {
    ScrollBarState *bar = BarOf(h, which);
    if (!bar) return;
    int oldMinimum = bar->minimum, oldMaximum = bar->maximum, oldPosition = bar->position;
    bar->setRange(minimum, maximum);
    if (bar->minimum != oldMinimum || bar->maximum != oldMaximum || bar->position != oldPosition)
        bar->changedUnshown = true;
    if (redraw) Redraw(h, which, bar);
}

void GetScrollRange(HWND h, SHORT which, SHORT *minimum, SHORT *maximum) {
    ScrollBarState *bar = BarOf(h, which);
    if (minimum) *minimum = bar ? static_cast<SHORT>(bar->minimum) : 0;
    if (maximum) *maximum = bar ? static_cast<SHORT>(bar->maximum) : 0;
}

SHORT SetScrollPos(HWND h, SHORT which, SHORT position, BOOL redraw) {
    ScrollBarState *bar = BarOf(h, which);
    if (!bar) return 0;
    SHORT old = static_cast<SHORT>(bar->setPosition(position));
    if (bar->position != old) bar->changedUnshown = true;
    if (redraw) Redraw(h, which, bar);
    return old;
}

// During a thumb drag this is still the position last set, not trackPosition, which follows the
// pointer.
SHORT GetScrollPos(HWND h, SHORT which) {
    ScrollBarState *bar = BarOf(h, which);
    return bar ? static_cast<SHORT>(bar->position) : 0;
}
