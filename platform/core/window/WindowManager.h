// SPDX-License-Identifier: MIT
// Owns every window and window class: creation, destruction, the tree of
// parents and children, the stacking of top-level windows, geometry and
// hit testing, focus and mouse capture.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/handles/HandleRing.h"
#include "core/window/Window.h"

namespace win {

// Where the parts of a window lie, in window coordinates.
struct NonClientLayout {
    PixelRect client;
    PixelRect caption;      // empty without a caption bar (a popup with WS_CAPTION)
    PixelRect menuBar;      // empty without a menu
    PixelRect verticalBar;  // empty without WS_VSCROLL
    int border = 0;
};

// The predefined cursors' handles (LoadCursor(0, IDC_ARROW) and the rest).
enum : HCURSOR { kArrowCursor = 1, kIBeamCursor = 2, kWaitCursor = 3 };

class WindowManager {
public:
    // Classes. The layer's own classes (builtIn) are kept apart from the
    // application's, as on the platform: an application class of the same
    // name ("Edit") hides the built-in one from CreateWindow, while dialogs
    // still make their controls of the built-in class.
    // The class's atom (each class its own, from 0xC000 up), or 0 when the
    // name is taken in its kind.
    ATOM registerClass(const WindowClass &cls);
    // One of the layer's own classes.
    bool registerBuiltIn(const char *name, WNDPROCFN proc, WORD style, HCURSOR cursor,
                         HBRUSH background = 0);
    const WindowClass *findClass(const std::string &name) const;  // application's first
    const WindowClass *findBuiltInClass(const std::string &name) const;

    // Windows
    Window *create(const WindowClass &cls, const std::string &text, DWORD style, PixelRect rect,
                   HWND parentOrOwner, WORD id);
    void unlink(Window &w);      // removes it from the tree and frees its handle
    Window *find(HWND h) const;  // null for a handle that names no window
    // A window the layer itself holds the handle of (a parent, a child, a
    // top-level window); a missing one is a broken invariant.
    Window &get(HWND h) const;
    const std::vector<HWND> &topLevels() const { return topLevels_; }
    void bringToTop(HWND h);
    HWND topLevelOf(HWND h) const;
    bool isDescendant(HWND ancestor, HWND h) const;
    // Visible together with every ancestor.
    bool isShowing(HWND h) const;
    bool isEnabledChain(HWND h) const;

    // Geometry
    NonClientLayout layout(const Window &w) const;
    PixelRect clientRect(const Window &w) const;  // client coordinates (0, 0, w, h)
    // Offset of the window's top-left corner on its top-level surface.
    void surfaceOrigin(const Window &w, int *x, int *y) const;
    // Offset of the client area's top-left on the surface and on the screen.
    void clientSurfaceOrigin(const Window &w, int *x, int *y) const;
    void clientScreenOrigin(const Window &w, int *x, int *y) const;
    // The part of the surface the client area may draw on: inside every
    // ancestor's client area, outside the visible children.
    std::vector<PixelRect> clientClip(const Window &w, const PixelRect &clientArea) const;
    // The deepest enabled or disabled window at a screen point; inClient
    // tells whether the point lies in its client area.
    HWND windowFromPoint(int x, int y, bool *inClient) const;

    // Focus and capture
    HWND focus() const { return focus_; }
    void setFocusHandle(HWND h) { focus_ = h; }
    HWND capture() const { return capture_; }
    void setCapture(HWND h) { capture_ = h; }

    // Top-level overlapped window that maps to the desktop window.
    HWND frameWindow() const { return frame_; }
    void setFrameWindow(HWND h) { frame_ = h; }

    // Every window, parents before their children, top-levels bottom first.
    std::vector<HWND> allWindows() const;
    int liveWindows() const { return live_; }
    void clear();

private:
    HWND childAt(const Window &parent, int x, int y) const;  // x, y in parent client coords

    std::map<std::string, std::unique_ptr<WindowClass>> classes_;  // lower-case names
    std::map<std::string, std::unique_ptr<WindowClass>> builtInClasses_;
    std::vector<std::unique_ptr<Window>> slots_;  // index = handle
    HandleRing handles_{1, 0xFFFF};
    std::vector<HWND> topLevels_;  // bottom first
    HWND focus_ = 0, capture_ = 0, frame_ = 0;
    int live_ = 0;
    ATOM nextAtom_ = kFirstAtom;
    static constexpr ATOM kFirstAtom = 0xC000;
};

// Metrics of the non-client parts.
enum {
    kScrollBarSize = 17,
    kDialogFrame = 4,
};
// A popup's caption bar: a line of the system font with a rule beneath.
int CaptionBarHeight();

}  // namespace win
