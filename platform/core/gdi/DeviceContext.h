// SPDX-License-Identifier: MIT
// Device contexts and brushes: the GDI objects named by handles.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/gdi/Framebuffer.h"
#include "core/handles/HandleRing.h"
#include "core/print/PrinterContext.h"
#include "win/types.h"

namespace win {

struct DeviceContext {
    HDC handle = 0;
    HWND window = 0;     // 0 for a printer context
    bool ownDC = false;  // CS_OWNDC: lives as long as its window
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = 2;  // OPAQUE
    // While painting: the update rectangle, in client coordinates.
    std::optional<PixelRect> paintClip;
    // A printer context hands what is drawn to its driver.
    std::unique_ptr<PrinterContext> printer;
};

struct Brush {
    COLORREF color = 0;
};

// Where drawing through a context lands: the surface, the client origin on
// it and the pieces of the surface it may touch.
struct DrawTarget {
    Framebuffer *surface = nullptr;
    HWND topLevel = 0;  // the window that owns the surface
    int originX = 0, originY = 0;
    std::vector<PixelRect> clip;
};

class GdiObjects {
public:
    HDC createDC(HWND window, bool ownDC);
    DeviceContext *dc(HDC h);
    bool deleteDC(HDC h);
    HBRUSH createBrush(COLORREF color);
    Brush *brush(HBRUSH h);
    bool deleteBrush(HBRUSH h);
    // A brush's colour; the values COLOR_x + 1 stand for the system colours.
    bool brushColor(HBRUSH h, COLORREF *color);
    int liveObjects() const;
    void clear();

private:
    HANDLE allocate();
    struct Slot {
        std::unique_ptr<DeviceContext> dc;
        std::unique_ptr<Brush> brush;
    };
    std::vector<Slot> slots_;  // index = handle
    // GDI handles start above the small values that name system-colour
    // brushes.
    HandleRing handles_{0x40, 0xFFFF};
};

}  // namespace win
