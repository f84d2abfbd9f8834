// SPDX-License-Identifier: MIT
#include "core/gdi/DeviceContext.h"

#include "core/gdi/SystemColors.h"
#include "win/constants.h"

namespace win {

// Keeps device contexts and brushes in one table indexed by handle, both kinds drawing their
// numbers from the same ring. Creation goes through allocate(), which grows the table to cover the
// new number. Lookups give null for a number beyond the table or a slot without that kind, and the
// delete calls rely on this to reject a wrong handle before releasing it. Slots hold pointers, so
// growing the table does not move the objects.
HANDLE GdiObjects::allocate() {
    HANDLE h = handles_.acquire();
    if (h && slots_.size() < handles_.end()) slots_.resize(handles_.end());
    return h;
}

HDC GdiObjects::createDC(HWND window, bool ownDC) {
    HANDLE h = allocate();
    if (!h) return 0;
    slots_[h].dc = std::make_unique<DeviceContext>();
    slots_[h].dc->handle = h;
    slots_[h].dc->window = window;
    slots_[h].dc->ownDC = ownDC;
    return h;
}

DeviceContext *GdiObjects::dc(HDC h) {
    if (h >= slots_.size()) return nullptr;
    return slots_[h].dc.get();
}

bool GdiObjects::deleteDC(HDC h) {
    if (!dc(h)) return false;
    slots_[h].dc.reset();
    handles_.release(h);
    return true;
}

HBRUSH GdiObjects::createBrush(COLORREF color) {
    HANDLE h = allocate();
    if (!h) return 0;
    slots_[h].brush = std::make_unique<Brush>();
    slots_[h].brush->color = color;
    return h;
}

Brush *GdiObjects::brush(HBRUSH h) {
    if (h >= slots_.size()) return nullptr;
    return slots_[h].brush.get();
}

bool GdiObjects::deleteBrush(HBRUSH h) {
    if (!brush(h)) return false;
    slots_[h].brush.reset();
    handles_.release(h);
    return true;
}

bool GdiObjects::brushColor(HBRUSH h, COLORREF *color) {
    // Checked before the table: 6 gives SystemColor(5), while 0 falls through to the lookup.
    if (h >= 1 && h <= COLOR_ENDCOLORS + 1) {
        *color = SystemColor(h - 1);
        return true;
    }
    Brush *b = brush(h);
    if (!b) return false;
    *color = b->color;
    return true;
}

int GdiObjects::liveObjects() const {
    int n = 0;
    for (const Slot &s : slots_) n += (s.dc || s.brush) ? 1 : 0;
    return n;
}

void GdiObjects::clear() {
    slots_.clear();
    handles_.clear();
}

}  // namespace win
