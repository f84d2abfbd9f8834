// SPDX-License-Identifier: MIT
// A window of the layer: its class, place in the tree, geometry, update
// area and, for a top-level window, the surface it draws into.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/gdi/Framebuffer.h"
#include "core/scroll/ScrollBarState.h"
#include "win/types.h"

namespace win {

struct WindowClass {
    std::string name;
    WORD style = 0;
    WNDPROCFN proc = nullptr;
    HANDLE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menuName;
    bool builtIn = false;
};

// Per-window state of the built-in control classes.
class ControlData {
public:
    virtual ~ControlData() = default;
};

struct Window {
    HWND handle = 0;
    const WindowClass *windowClass = nullptr;
    std::string text;  // Windows-1252
    DWORD style = 0;
    HWND parent = 0;  // a child's parent; a popup's owner is kept in owner
    HWND owner = 0;
    WORD id = 0;
    HMENU menu = 0;
    HMENU systemMenu = 0;        // made by the first GetSystemMenu or Alt+Space
    PixelRect rect;              // in the parent's client coordinates; screen for top-levels
    std::vector<HWND> children;  // in creation order (bottom first)
    bool visible = false;
    bool enabled = true;
    bool sizeSent = false;
    bool destroying = false;
    // The parent draws through this child (an empty user item that paints
    // nothing, over which a dialog draws a sample of its own).
    bool paintThrough = false;

    PixelRect update;  // client coordinates; empty when nothing to paint
    bool erasePending = false;
    bool nonClientDirty = true;
    bool verticalBarDirty = false;  // only the bar of the frame is to be drawn again
    unsigned paints = 0;  // BeginPaint calls, for the tests

    HDC ownDC = 0;                                // CS_OWNDC
    std::unique_ptr<Framebuffer> surface;         // top-level windows only
    // While the surface is a view of the screen's frame (the window drawn
    // in place), the memory of its own, to take its pixels back into
    // without asking for memory.
    Framebuffer surfaceKept;
    std::unique_ptr<ScrollBarState> verticalBar;  // WS_VSCROLL
    std::unique_ptr<ControlData> control;
    WORD userData = 0;

    bool isChild() const { return (style & 0x40000000L) != 0; }
    bool hasClassStyle(WORD s) const { return windowClass && (windowClass->style & s); }
};

}  // namespace win
