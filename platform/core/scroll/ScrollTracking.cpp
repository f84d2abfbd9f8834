// SPDX-License-Identifier: MIT
#include "core/scroll/ScrollTracking.h"

#include "core/System.h"
#include "core/scroll/ScrollBarControl.h"
#include "win/win.h"

namespace win {
namespace {

// A bar and where it lies in its window's client coordinates, where the
// mouse positions of a press arrive.
struct BarRef {
    HWND window = 0;
    bool control = false;
    ScrollBarState *bar = nullptr;
    PixelRect bounds;
};

bool FindBar(HWND h, bool control, BarRef *ref) {
    WindowManager &wm = Sys().windows;
    Window *w = wm.find(h);
    if (!w) return false;
    ref->window = h;
    ref->control = control;
    if (control) {
        ref->bar = ControlBar(h);
        ref->bounds = wm.clientRect(*w);
    } else {
        ref->bar = w->verticalBar.get();
        NonClientLayout l = wm.layout(*w);
        // Moves the bar into client coordinates: with the client area starting at (4, 20), a bar
        // at x 204 gets x 200.
        ref->bounds = l.verticalBar.offset(-l.client.left, -l.client.top);
    }
    return ref->bar != nullptr;
}

void Redraw(const BarRef &ref) {
    Window *w = Sys().windows.find(ref.window);
    if (!w) return;
    if (ref.control)
        InvalidateRect(ref.window, nullptr, FALSE);
    else
        w->nonClientDirty = true;
}

void Notify(const BarRef &ref, int code, int position) {
    // Looked up for each message, because the handler of an earlier one may have destroyed the
    // window; ref.bar is read only after this check.
    Window *w = Sys().windows.find(ref.window);
    if (!w) return;
    // The position travels in a 16-bit word: -1 arrives as 65535 and has to be read back as a
    // SHORT.
    WORD pos = static_cast<WORD>(position);
    if (ref.control) {
        WORD message = ref.bar->vertical ? WM_VSCROLL : WM_HSCROLL;
        SendMessage(w->parent, message, static_cast<WPARAM>(code), MAKELONG(pos, ref.window));
    } else {
        SendMessage(ref.window, WM_VSCROLL, static_cast<WPARAM>(code), MAKELONG(pos, 0));
    }
}

int CodeOf(ScrollPart part) {
    switch (part) {
        case ScrollPart::LineUp:
            return SB_LINEUP;
        case ScrollPart::LineDown:
            return SB_LINEDOWN;
        case ScrollPart::PageUp:
            return SB_PAGEUP;
        case ScrollPart::PageDown:
            return SB_PAGEDOWN;
        default:
            // Thumb has no code here; its notifications are sent with SB_THUMBTRACK and
            // SB_THUMBPOSITION directly.
            return -1;
    }
}

int ThumbOffset(const BarRef &ref, int x, int y) {
    ScrollGeometry g = ref.bar->layout(ref.bounds);
    // The thumb's leading edge along the shaft: with the pointer at 61, the shaft starting at 16
    // and the thumb grabbed 5 pixels in, the offset is 40.
    return ref.bar->vertical ? y - g.shaft.top - ref.bar->grabOffset
                             : x - g.shaft.left - ref.bar->grabOffset;
}

void Begin(BarRef &ref, int x, int y) {
    ScrollBarState &bar = *ref.bar;
    ScrollPart part = bar.hitTest(ref.bounds, x, y);
    if (part == ScrollPart::None || !Sys().windows.isEnabledChain(ref.window)) return;
    // HandleBarMouse compares later messages with this record, and the capture keeps them coming
    // when the pointer leaves the window.
    Sys().scrollTrack = ScrollTrack{ref.window, ref.control};
    SetCapture(ref.window);
    bar.tracking = part;
    bar.pressedInside = true;
    bar.pointerX = x;
    bar.pointerY = y;
    if (part == ScrollPart::Thumb) {
        // A tracked thumb is laid out at trackPosition: set it first, or the
        // grab is measured from where the last drag left the thumb.
        bar.trackPosition = bar.position;
        ScrollGeometry g = bar.layout(ref.bounds);
        bar.grabOffset = bar.vertical ? y - g.thumb.top : x - g.thumb.left;
        Redraw(ref);
        return;
    }
    Redraw(ref);
    // The first step goes out at once; the timer then waits kScrollRepeatDelay, and Repeat
    // continues at kScrollRepeatInterval.
    Notify(ref, CodeOf(part), 0);
    SetTimer(ref.window, kScrollRepeatTimer, kScrollRepeatDelay, nullptr);
}

void Move(BarRef &ref, int x, int y) {
    ScrollBarState &bar = *ref.bar;
    bar.pointerX = x;
    bar.pointerY = y;
    if (bar.tracking == ScrollPart::Thumb) {
        int p = bar.positionForThumbOffset(ref.bounds, ThumbOffset(ref, x, y));
        // Several pixels can stand for one position, so the owner hears only of real changes.
        if (p == bar.trackPosition) return;
        bar.trackPosition = p;
        Redraw(ref);
        Notify(ref, SB_THUMBTRACK, p);
        return;
    }
    // Leaving the pressed part does not end the press: tracking stays set, and coming back shows
    // the part pressed again.
    bool inside = bar.hitTest(ref.bounds, x, y) == bar.tracking;
    if (inside != bar.pressedInside) {
        bar.pressedInside = inside;
        Redraw(ref);
    }
}

void Repeat(BarRef &ref) {
    ScrollBarState &bar = *ref.bar;
    // Set before the notification: if its handler ends the press, End kills this timer, whereas
    // setting it afterwards would start it again.
    SetTimer(ref.window, kScrollRepeatTimer, kScrollRepeatInterval, nullptr);
    // A page press stops once the thumb has reached the pointer.
    bar.pressedInside = bar.hitTest(ref.bounds, bar.pointerX, bar.pointerY) == bar.tracking;
    if (bar.pressedInside) Notify(ref, CodeOf(bar.tracking), 0);
}

void End(BarRef &ref) {
    ScrollBarState &bar = *ref.bar;
    ScrollPart part = bar.tracking;
    int final = bar.trackPosition;
    // The state is cleared before any message is sent, so the owner's handler finds no press in
    // progress. From here layout uses position again, so the thumb returns to its old place unless
    // the owner sets the new position.
    bar.tracking = ScrollPart::None;
    bar.pressedInside = false;
    KillTimer(ref.window, kScrollRepeatTimer);
    ReleaseCapture();
    Sys().scrollTrack = ScrollTrack();
    Redraw(ref);
    if (part == ScrollPart::Thumb) Notify(ref, SB_THUMBPOSITION, final);
    Notify(ref, SB_ENDSCROLL, 0);
}

LONG HandleBarMouse(HWND h, bool control, WORD message, WPARAM wParam, LPARAM lParam) {
    BarRef ref;
    if (!FindBar(h, control, &ref)) return 0;
    const ScrollTrack &track = Sys().scrollTrack;
    // Moves, releases and ticks count only for the bar that was pressed. The control flag is
    // compared too, as the same handler serves a window's own bar and a control.
    bool mine =
        track.window == h && track.control == control && ref.bar->tracking != ScrollPart::None;
    // Read as signed, because a captured pointer can be left of or above the client area: 0xFFFB
    // is -5.
    int x = static_cast<SHORT>(LOWORD(lParam)), y = static_cast<SHORT>(HIWORD(lParam));
    switch (message) {
        case WM_NCLBUTTONDOWN: {
            if (control || wParam != HTVSCROLL) return 0;
            int cx, cy;
            Sys().windows.clientScreenOrigin(Sys().windows.get(h), &cx, &cy);
            // Non-client messages carry screen coordinates, while ref.bounds is in client
            // coordinates.
            Begin(ref, x - cx, y - cy);
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (control) Begin(ref, x, y);
            return 0;
        case WM_MOUSEMOVE:
            if (mine) Move(ref, x, y);
            return 0;
        case WM_LBUTTONUP:
            if (mine) {
                // Takes in the point of release first, so that End reports the thumb position
                // there even if no move message came for it.
                Move(ref, x, y);
                End(ref);
            }
            return 0;
        case WM_TIMER:
            // A thumb drag follows the pointer and starts no timer, so ticks apply only to arrows
            // and paging.
            if (mine && wParam == kScrollRepeatTimer && ref.bar->tracking != ScrollPart::Thumb)
                Repeat(ref);
            return 0;
        default:
            return 0;
    }
}

}  // namespace

LONG HandleWindowBarMouse(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    return HandleBarMouse(h, false, message, wParam, lParam);
}

LONG HandleControlBarMouse(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    return HandleBarMouse(h, true, message, wParam, lParam);
}

}  // namespace win
