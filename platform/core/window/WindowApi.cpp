// SPDX-License-Identifier: MIT
// Classes and windows: RegisterClass, CreateWindow, DestroyWindow,
// ShowWindow, MoveWindow, texts, enabling, geometry, focus and capture.
#include <algorithm>
#include <cstring>

#include "core/System.h"
#include "core/menu/MenuBar.h"
#include "core/resources/IconTable.h"
#include "core/text/SystemFont.h"
#include "core/window/WindowOps.h"
#include "win/win.h"

using namespace win;

namespace {

// Turns the platform's window calls into changes of the shared System state: a handle is looked up
// in sys.windows, the record is altered, the window procedure is told with SendMessage, and an
// update area or the screen's dirty mark leaves the drawing for later. A sent message can run
// application code that destroys windows, which is why several functions look a handle up again
// after a send. CreateWindow finds the class, CreateWindowOfClass builds the window and shows it
// through ShowWindow, and DestroyWindow takes the tree down through DestroyTree. The first window
// with neither WS_CHILD nor WS_POPUP becomes the frame, which sets the size of the screen.
bool IsFrameCandidate(DWORD style) {
    return !(style & (WS_CHILD | WS_POPUP));
}

// The frame window opens at about 80 columns and 25 lines of the system font.
void DefaultFrameSize(HMENU menu, int *w, int *h) {
    // A cell of 8 by 16 pixels gives 80 * 8 + 17 = 657 wide and 25 * 16 + 16 + 1 = 417 high, plus
    // the height of the menu bar.
    const SystemFont &font = SystemFont::Get();
    *w = 80 * font.cellWidth() + kScrollBarSize;
    *h = 25 * font.cellHeight() + MenuBarHeight(menu) + font.cellHeight() + 1;
}

void DestroyTree(HWND h);

}  // namespace

// The description is copied, strings included, so wc need not outlive the call. builtIn stays
// false, which files the class with the application's own.
ATOM RegisterClass(const WNDCLASS *wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
    EnsureBuiltInClasses();
    WindowClass cls;
    cls.name = wc->lpszClassName;
    cls.style = wc->style;
    cls.proc = wc->lpfnWndProc;
    cls.instance = wc->hInstance;
    cls.icon = wc->hIcon;
    cls.cursor = wc->hCursor;
    cls.background = wc->hbrBackground;
    // A std::string cannot be built from null; an empty menuName stands for a class without a
    // menu.
    if (wc->lpszMenuName) cls.menuName = wc->lpszMenuName;
    return Sys().windows.registerClass(cls);
}

// The frame window's class icon becomes the desktop window's icon, its
// transparent pixels see-through.
static void ShowClassIconOnDesktop(HICON icon) {
    const win::IconTemplate *picture = win::IconImage(icon);
    // Without a usable picture the desktop window's icon is left as it was.
    if (!picture || picture->width <= 0 || picture->height <= 0) return;
    std::vector<uint32_t> argb(picture->pixels.size());
    // An opaque pixel gets full alpha above its 24 colour bits, so 0x00112233 becomes 0xFF112233.
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = picture->transparent[i] ? 0 : 0xFF000000u | (picture->pixels[i] & 0xFFFFFF);
    win::Sys().backend().setIcon(picture->width, picture->height, argb);
}

// The last argument is ignored: WM_CREATE goes out with an lParam of 0.
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, SHORT x, SHORT y, SHORT width,
                  SHORT height, HWND parent, HMENU menuOrId, HANDLE instance, void *) {
    EnsureBuiltInClasses();
    if (!className) return 0;
    const WindowClass *cls = Sys().windows.findClass(className);
    if (!cls) return 0;
    return CreateWindowOfClass(*cls, title, style, x, y, width, height, parent, menuOrId, instance);
}

// menuOrId is a control id for a child and a menu handle for other windows. The result is 0 also
// when the window was made but destroyed by its own handlers before this returns.
HWND win::CreateWindowOfClass(const WindowClass &windowClass, LPCSTR title, DWORD style, SHORT x,
                              SHORT y, SHORT width, SHORT height, HWND parent, HMENU menuOrId,
                              HANDLE instance) {
    System &sys = Sys();
    const WindowClass *cls = &windowClass;
    bool child = style & WS_CHILD;
    // A child cannot exist without a living parent, so creation fails; a top-level window with a
    // stale owner is made without one instead.
    if (child && !sys.windows.find(parent)) return 0;
    if (!child && parent && !sys.windows.find(parent)) parent = 0;

    HMENU menu = 0;
    if (!child) {
        menu = menuOrId;
        // The class's menu is a fallback for when the caller passed none.
        if (!menu && !cls->menuName.empty()) menu = LoadMenu(instance, cls->menuName.c_str());
    }
    // While a frame window exists, further windows of this style take the ordinary path below.
    bool frame = IsFrameCandidate(style) && !sys.windows.frameWindow();
    PixelRect rect;
    if (frame) {
        int w, h;
        DefaultFrameSize(menu, &w, &h);
        // The height counts only together with an explicit width: CW_USEDEFAULT as width keeps
        // both default sizes. The frame's x and y are not used.
        if (width != CW_USEDEFAULT && width > 0) {
            w = width;
            if (height > 0) h = height;
        }
        sys.openScreen(w, h);
        rect = {0, 0, sys.screen.width(), sys.screen.height()};
    } else {
        // On a 640 by 400 screen, default sizes give 320 by 200, and a default x centres the
        // window at 160, 100. A default x decides for both axes, so y is then ignored.
        int w = width == CW_USEDEFAULT ? sys.screen.width() / 2 : width;
        int h = height == CW_USEDEFAULT ? sys.screen.height() / 2 : height;
        int left = x == CW_USEDEFAULT ? (sys.screen.width() - w) / 2 : x;
        int top = x == CW_USEDEFAULT ? (sys.screen.height() - h) / 2 : y;
        rect = {left, top, left + std::max(w, 0), top + std::max(h, 0)};
    }
    Window *w = sys.windows.create(*cls, title ? title : "", style, rect, parent,
                                   child ? static_cast<WORD>(menuOrId) : 0);
    if (!w) return 0;
    HWND h = w->handle;
    w->menu = menu;
    w->enabled = !(style & WS_DISABLED);
    if (frame) {
        sys.windows.setFrameWindow(h);
        sys.backend().setTitle(w->text);
        ShowClassIconOnDesktop(cls->icon);
    }
    // Made before WM_CREATE is sent, so that the window's own DC is in place when the handler
    // runs.
    if (cls->style & CS_OWNDC) w->ownDC = sys.gdi.createDC(h, true);
    // A handler that returns -1 refuses the window. If it has already destroyed the window itself,
    // DestroyWindow finds nothing and does no harm.
    if (SendMessage(h, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(h);
        return 0;
    }
    // The handle is looked up before showing and again after it, since WM_CREATE and the messages
    // of ShowWindow may each end in the window's destruction.
    if (sys.windows.find(h) && (style & WS_VISIBLE)) ShowWindow(h, child ? SW_SHOWNA : SW_SHOW);
    return sys.windows.find(h) ? h : 0;
}

namespace {

void DestroyTree(HWND h) {
    System &sys = Sys();
    Window *w = sys.windows.find(h);
    if (!w || w->destroying) return;
    // Set before any message goes out, so a DestroyWindow called from a handler for this same
    // window returns at once instead of taking it down twice.
    w->destroying = true;
    // Owned popups go first, then the window itself, then its children.
    for (HWND top : std::vector<HWND>(sys.windows.topLevels()))
        if (sys.windows.find(top) && sys.windows.get(top).owner == h) DestroyTree(top);
    SendMessage(h, WM_DESTROY, 0, 0);
    w = sys.windows.find(h);
    // The list is copied because each child's unlink erases it from w->children during the loop.
    for (HWND c : std::vector<HWND>(w->children)) DestroyTree(c);
    // Whatever still refers to the handle is cleared before unlink gives its number back;
    // otherwise timers or queued messages could reach a later window with that number.
    if (sys.caret.owner() == h) sys.caret.destroy();
    sys.timers.killAll(h);
    sys.queue.purge(h);
    if (sys.scrollTrack.window == h) sys.scrollTrack = ScrollTrack();
    if (w->ownDC) sys.gdi.deleteDC(w->ownDC);
    DestroyWindowMenus(*w);
    if (sys.windows.focus() == h) sys.windows.setFocusHandle(0);
    // The uncovered area is redrawn only if the parent stays; a parent under destruction needs no
    // painting.
    if (w->parent && !sys.windows.get(w->parent).destroying && w->visible) {
        PixelRect r = w->rect;
        InvalidateClient(sys.windows.get(w->parent), &r, true);
    }
    // Frees the Window, so w must not be used from here on.
    sys.windows.unlink(*w);
    sys.screen.markDirty();
}

}  // namespace

BOOL DestroyWindow(HWND h) {
    System &sys = Sys();
    Window *w = sys.windows.find(h);
    if (!w || w->destroying) return FALSE;
    // Owner and focus are read first, because DestroyTree frees w and clears the focus.
    HWND owner = w->owner;
    bool hadFocus = sys.windows.focus() && sys.windows.isDescendant(h, sys.windows.focus());
    DestroyTree(h);
    // Activation returns to the owner of a destroyed popup.
    if (hadFocus && owner && sys.windows.find(owner) && sys.windows.get(owner).enabled)
        SetFocus(owner);
    return TRUE;
}

// Returns whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND h, SHORT command) {
    System &sys = Sys();
    Window *w = sys.windows.find(h);
    if (!w) return FALSE;
    bool was = w->visible;
    if (command == SW_HIDE) {
        if (!was) return FALSE;
        w->visible = false;
        // The focus is dropped by handle alone, so no WM_KILLFOCUS is sent here.
        if (sys.windows.focus() && sys.windows.isDescendant(h, sys.windows.focus()))
            sys.windows.setFocusHandle(0);
        if (w->parent) {
            PixelRect r = w->rect;
            InvalidateClient(sys.windows.get(w->parent), &r, true);
        }
        sys.screen.markDirty();
        return TRUE;
    }
    if (!was) {
        w->visible = true;
        InvalidateTree(*w, true);
    }
    // The first showing sends WM_SIZE unless one went out earlier, for example from MoveWindow.
    // Its handler may destroy the window, hence the lookup that follows.
    if (!w->sizeSent) SendSize(*w);
    w = sys.windows.find(h);
    if (w && !w->isChild() && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) {
        sys.windows.bringToTop(h);
        // A focus already inside this window, such as on one of its controls, is left where it is.
        HWND focus = sys.windows.focus();
        if (!focus || !sys.windows.isDescendant(h, focus)) SetFocus(h);
    }
    sys.screen.markDirty();
    return was;
}

void MoveWindow(HWND h, SHORT x, SHORT y, SHORT width, SHORT height, BOOL repaint) {
    System &sys = Sys();
    Window *w = sys.windows.find(h);
    if (!w || h == sys.windows.frameWindow()) return;  // the desktop window sizes the frame
    PixelRect old = w->rect;
    PixelRect next{x, y, x + std::max<int>(width, 0), y + std::max<int>(height, 0)};
    bool sized = old.width() != next.width() || old.height() != next.height();
    bool moved = old.left != next.left || old.top != next.top;
    if (!sized && !moved) return;
    w->rect = next;
    // The surface is kept at 1 by 1 pixel or more, even when the window's rectangle is empty.
    if (w->surface) sys.screen.surface(*w).resize(std::max(next.width(), 1), std::max(next.height(), 1));
    if (w->visible) {
        // CS_HREDRAW answers to a change of width and CS_VREDRAW to one of height; either redraws
        // the window even if repaint is FALSE.
        bool classRedraw = (old.width() != next.width() && w->hasClassStyle(CS_HREDRAW)) ||
                           (old.height() != next.height() && w->hasClassStyle(CS_VREDRAW));
        // A child's pixels stay where it was, so it is always drawn afresh
        // where it now stands.
        if (repaint || classRedraw || w->isChild()) InvalidateTree(*w, true);
        // The parent must also fill the place the child has left.
        if (repaint && w->parent) InvalidateClient(sys.windows.get(w->parent), &old, true);
    }
    // Sent for hidden windows too, and last, as the handler may destroy the window and leave w
    // dangling.
    if (sized) SendSize(*w);
    sys.screen.markDirty();
}

// The text travels as a token in lParam, since an address does not fit there; null is sent as an
// empty string.
void SetWindowText(HWND h, LPCSTR text) {
    SendMessage(h, WM_SETTEXT, 0, PointerToLParam(text ? text : ""));
}

SHORT GetWindowText(HWND h, LPSTR out, SHORT size) {
    if (!out || size <= 0) return 0;
    out[0] = '\0';  // what a window that is gone leaves
    return static_cast<SHORT>(SendMessage(h, WM_GETTEXT, size, PointerToLParam(out)));
}

SHORT GetWindowTextLength(HWND h) {
    return static_cast<SHORT>(SendMessage(h, WM_GETTEXTLENGTH, 0, 0));
}

BOOL EnableWindow(HWND h, BOOL enable) {
    System &sys = Sys();
    Window *w = sys.windows.find(h);
    if (!w) return FALSE;
    bool wasDisabled = !w->enabled;
    // Nothing changes when the state is already the one asked for: for a disabled window and
    // enable 0, both sides are true, and no WM_ENABLE is sent.
    if (wasDisabled == !enable) return wasDisabled;
    w->enabled = enable != 0;
    if (!enable && sys.windows.focus() && sys.windows.isDescendant(h, sys.windows.focus()) &&
        w->isChild())
        SetFocus(0);
    SendMessage(h, WM_ENABLE, enable ? 1 : 0, 0);
    if ((w = sys.windows.find(h)) != nullptr) {
        w->nonClientDirty = true;
        InvalidateClient(*w, nullptr, true);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND h) {
    Window *w = Sys().windows.find(h);
    return w && w->enabled;
}
BOOL IsWindow(HWND h) {
    return Sys().windows.find(h) != nullptr;
}
BOOL IsWindowVisible(HWND h) {
    return Sys().windows.isShowing(h);
}

void GetClientRect(HWND h, RECT *rect) {
    if (!rect) return;
    *rect = RECT{0, 0, 0, 0};
    Window *w = Sys().windows.find(h);
    if (!w) return;
    PixelRect c = Sys().windows.clientRect(*w);
    *rect = RECT{0, 0, static_cast<SHORT>(c.right), static_cast<SHORT>(c.bottom)};
}

void GetWindowRect(HWND h, RECT *rect) {
    if (!rect) return;
    *rect = RECT{0, 0, 0, 0};
    WindowManager &wm = Sys().windows;
    Window *w = wm.find(h);
    if (!w) return;
    int x = w->rect.left, y = w->rect.top;
    if (w->parent) {
        // Overwrites x and y with the screen position of the parent's client area. With that at
        // 100, 50 and the child at 10, 5, the result is 110, 55.
        wm.clientScreenOrigin(wm.get(w->parent), &x, &y);
        x += w->rect.left;
        y += w->rect.top;
    }
    *rect = RECT{static_cast<SHORT>(x), static_cast<SHORT>(y),
                 static_cast<SHORT>(x + w->rect.width()), static_cast<SHORT>(y + w->rect.height())};
}

WORD GetWindowWord(HWND h, SHORT index) {
    Window *w = Sys().windows.find(h);
    if (!w) return 0;
    if (index == GWW_ID) return w->id;
    return 0;
}

HWND GetParent(HWND h) {
    Window *w = Sys().windows.find(h);
    if (!w) return 0;
    return w->parent ? w->parent : w->owner;
}

HWND SetFocus(HWND h) {
    WindowManager &wm = Sys().windows;
    HWND old = wm.focus();
    if (h == old) return old;
    if (h && !wm.find(h)) return 0;
    if (h) wm.bringToTop(wm.topLevelOf(h));
    // The new focus is set before either message, so GetFocus already gives it during
    // WM_KILLFOCUS. If that handler moves the focus elsewhere, the test below keeps WM_SETFOCUS
    // from going to the wrong window.
    wm.setFocusHandle(h);
    if (old && wm.find(old)) SendMessage(old, WM_KILLFOCUS, h, 0);
    if (h && wm.focus() == h && wm.find(h)) SendMessage(h, WM_SETFOCUS, old, 0);
    Sys().screen.markDirty();
    return old && wm.find(old) ? old : 0;
}

HWND GetFocus() {
    return Sys().windows.focus();
}

HWND SetCapture(HWND h) {
    HWND old = Sys().windows.capture();
    // A handle that names no window leaves the present capture in place.
    if (Sys().windows.find(h)) Sys().windows.setCapture(h);
    return old;
}

void ReleaseCapture() {
    Sys().windows.setCapture(0);
}
