// SPDX-License-Identifier: MIT
#include "core/window/WindowOps.h"

#include "core/System.h"
#include "core/controls/ButtonControl.h"
#include "core/controls/EditControl.h"
#include "core/controls/ListBoxControl.h"
#include "core/controls/StaticControl.h"
#include "core/dialog/DialogManager.h"
#include "core/scroll/ScrollBarControl.h"
#include "win/win.h"

namespace win {

// Records what has to be drawn again and fits windows to a new screen size, without drawing
// anything itself. InvalidateClient clips an area to the client rectangle and adds it to the
// window's update area, and erasePending, once set, is not cleared by a later call without erase.
// ResizeFrame builds on it for the newly uncovered parts and ends with SendSize.
void InvalidateClient(Window &w, const PixelRect *area, bool erase) {
    PixelRect client = Sys().windows.clientRect(w);
    PixelRect r = area ? area->intersect(client) : client;
    if (r.empty()) return;
    w.update = w.update.unite(r);
    if (erase) w.erasePending = true;
}

void InvalidateTree(Window &w, bool erase) {
    w.nonClientDirty = true;
    InvalidateClient(w, nullptr, erase);
    for (HWND c : w.children) InvalidateTree(Sys().windows.get(c), erase);
    Sys().screen.markDirty();
}

void SendSize(Window &w) {
    // Set before the send, so a ShowWindow called from the WM_SIZE handler does not send the
    // message again.
    w.sizeSent = true;
    PixelRect c = Sys().windows.clientRect(w);
    SendMessage(w.handle, WM_SIZE, SIZENORMAL, MAKELONG(c.width(), c.height()));
}

void ResizeFrame(int width, int height) {
    System &sys = Sys();
    sys.screen.resize(width, height);
    Window *frame = sys.windows.find(sys.windows.frameWindow());
    if (!frame) return;
    PixelRect old = frame->rect;
    // Must be read before frame->rect changes, because the client area is worked out from it.
    PixelRect oldClient = sys.windows.clientRect(*frame);
    frame->rect = {0, 0, width, height};
    sys.screen.surface(*frame).resize(std::max(width, 1), std::max(height, 1));
    bool classRedraw = (old.width() != width && frame->hasClassStyle(CS_HREDRAW)) ||
                       (old.height() != height && frame->hasClassStyle(CS_VREDRAW));
    if (classRedraw) {
        InvalidateTree(*frame, true);
    } else {
        // What the larger client area uncovers is drawn (where a scroll bar
        // or border stood too); the rest keeps its pixels.
        frame->nonClientDirty = true;
        PixelRect client = sys.windows.clientRect(*frame);
        // Growing from 300 by 200 to 400 by 250 marks {300,0,400,250} and {0,200,400,250}.
        PixelRect right{oldClient.right, 0, client.right, client.bottom};
        PixelRect below{0, oldClient.bottom, client.right, client.bottom};
        InvalidateClient(*frame, &right, true);
        InvalidateClient(*frame, &below, true);
    }
    // Popups stay on the screen.
    for (HWND h : sys.windows.topLevels()) {
        Window &w = sys.windows.get(h);
        if (h == frame->handle) continue;
        // A popup is pulled in from the right and bottom, but not past 0. With right edge 350,
        // left edge 30 and width 300, dx is -50, then limited to -30.
        int dx = std::min(0, width - w.rect.right), dy = std::min(0, height - w.rect.bottom);
        dx = std::max(dx, -w.rect.left);
        dy = std::max(dy, -w.rect.top);
        w.rect = w.rect.offset(dx, dy);
    }
    // Comes last, as its handler may destroy the frame window.
    SendSize(*frame);
}

void EnsureBuiltInClasses() {
    WindowManager &wm = Sys().windows;
    // The first class registered stands for the whole set; after WindowManager::clear it is gone
    // and all are registered anew.
    if (wm.findBuiltInClass("scrollbar")) return;
    RegisterScrollBarClass(wm);
    RegisterStaticClass(wm);
    RegisterButtonClass(wm);
    RegisterEditClass(wm);
    RegisterListBoxClass(wm);
    RegisterDialogClass(wm);
}

}  // namespace win
