// SPDX-License-Identifier: MIT
#include "core/dialog/DialogBuilder.h"

#include <algorithm>
#include <new>

#include "core/System.h"
#include "core/controls/ControlSupport.h"
#include "core/dialog/DialogManager.h"
#include "core/dialog/DialogNavigation.h"
#include "core/text/SystemFont.h"
#include "core/window/WindowOps.h"

namespace win {
namespace {

// Where the client area of a window of this style and size would lie.
PixelRect ClientOf(DWORD style, int width, int height) {
    Window probe;
    probe.handle = 0xFFFF;  // no real window, so never the frame window
    probe.style = style;
    probe.rect = {0, 0, width, height};
    return Sys().windows.layout(probe).client;
}

// How much wider and taller the window is than its client area.
void FrameInsets(DWORD style, int *dx, int *dy) {
    // The probe size cancels out, so just the difference matters: a client area 992 wide inside
    // 1000 gives dx = 8.
    PixelRect client = ClientOf(style, 1000, 1000);
    *dx = 1000 - client.width();
    *dy = 1000 - client.height();
}

PixelRect Place(const DialogTemplate &t, DWORD style, HWND owner, DialogPlacement placement) {
    System &sys = Sys();
    WindowManager &wm = sys.windows;
    if (!sys.screenOpen()) sys.openScreen(640, 480);
    int dx, dy;
    FrameInsets(style, &dx, &dy);
    int width = DialogUnitsToPixelsX(t.width) + dx, height = DialogUnitsToPixelsY(t.height) + dy;
    int sw = sys.screen.width(), sh = sys.screen.height();
    int left = (sw - width) / 2, top = (sh - height) / 2;
    Window *o = wm.find(owner);
    if (o && placement == DialogPlacement::FromTemplate) {
        // The template's x, y place the corner of the client area, not of the frame, so the
        // frame's offset is taken off. With 8-pixel cells, x = 10 is 20 pixels; an owner origin of
        // 100 and a client.left of 4 give left = 116.
        PixelRect client = ClientOf(style, width, height);
        int ox, oy;
        wm.clientScreenOrigin(*o, &ox, &oy);
        left = ox + DialogUnitsToPixelsX(t.x) - client.left;
        top = oy + DialogUnitsToPixelsY(t.y) - client.top;
    } else if (o && placement == DialogPlacement::CenterOverOwner) {
        RECT r;
        GetWindowRect(owner, &r);
        left = (r.left + r.right - width) / 2;
        top = (r.top + r.bottom - height) / 2;
    }
    // The 0 bound is applied last, so a dialog larger than the screen keeps its top left corner in
    // view. For a 700-pixel dialog on a 640-pixel screen, sw - width is -60 and left becomes 0.
    left = std::max(0, std::min(left, sw - width));
    top = std::max(0, std::min(top, sh - height));
    return {left, top, left + width, top + height};
}

HWND FirstTabStop(HWND dialog) {
    return NextTabStop(dialog, 0, false);
}

WORD DefaultButtonId(HWND dialog) {
    // The first child that reports itself as the default push button wins; with none, Enter falls
    // back to IDOK.
    for (HWND c : Sys().windows.get(dialog).children)
        if (SendMessage(c, kWmGetDlgCode, 0, 0) & kDlgcDefPushButton)
            return GetWindowWord(c, GWW_ID);
    return IDOK;
}

bool MakeControls(HWND dialog, const DialogTemplate &t, HANDLE instance) {
    WindowManager &wm = Sys().windows;
    for (const ControlTemplate &c : t.controls) {
        const WindowClass *cls = wm.findBuiltInClass(c.className);
        if (!cls) cls = wm.findClass(c.className);
        if (!cls) return false;
        HWND h = CreateWindowOfClass(*cls, c.text.c_str(), (c.style | WS_CHILD) & ~WS_POPUP,
                                     static_cast<SHORT>(DialogUnitsToPixelsX(c.x)),
                                     static_cast<SHORT>(DialogUnitsToPixelsY(c.y)),
                                     static_cast<SHORT>(DialogUnitsToPixelsX(c.width)),
                                     static_cast<SHORT>(DialogUnitsToPixelsY(c.height)), dialog,
                                     static_cast<HMENU>(static_cast<WORD>(c.id)), instance);
        // Creating a control can run an application's window procedure, which may destroy the
        // dialog, so the parent is checked again before the next control is made in it.
        if (!h || !IsWindow(dialog)) return false;
    }
    return true;
}

}  // namespace

int DialogUnitsToPixelsX(int units) {
    // Multiplying before dividing keeps the fraction until the end: 3 units of a 7-pixel cell give
    // 21 / 4 = 5, while 3 * (7 / 4) would give 3.
    return units * SystemFont::Get().cellWidth() / 4;
}
int DialogUnitsToPixelsY(int units) {
    return units * SystemFont::Get().cellHeight() / 8;
}

namespace {

// BuildDialog's steps; *made is the dialog once its window exists.
HWND BuildDialogWindow(const DialogTemplate &t, HWND owner, DLGPROCFN proc, LPARAM initParam,
                       DialogPlacement placement, HWND *made) {
    System &sys = Sys();
    EnsureBuiltInClasses();
    const WindowClass *cls = sys.windows.findBuiltInClass(kDialogClassName);
    if (!cls) return 0;
    // The owner of a dialog is a top-level window.
    owner = sys.windows.topLevelOf(owner);
    // WS_VISIBLE is taken out so that the window stays hidden while its controls are made and
    // WM_INITDIALOG runs.
    DWORD style = (t.style | WS_POPUP) & ~(WS_CHILD | WS_VISIBLE);
    PixelRect r = Place(t, style, owner, placement);
    HANDLE instance =
        owner ? sys.windows.get(sys.windows.topLevelOf(owner)).windowClass->instance : 0;
    HWND h = CreateWindowOfClass(*cls, t.caption.c_str(), style, static_cast<SHORT>(r.left),
                                 static_cast<SHORT>(r.top), static_cast<SHORT>(r.width()),
                                 static_cast<SHORT>(r.height()), owner, 0, instance);
    if (!h) return 0;
    *made = h;
    auto data = std::make_unique<DialogData>();
    DialogData *d = data.get();
    // The window owns the data from here on, and d is a borrowed pointer that must not be used
    // once the window is gone.
    sys.windows.get(h).control = std::move(data);
    if (!MakeControls(h, t, instance)) {
        DestroyWindow(h);
        return 0;
    }
    d->defaultId = DefaultButtonId(h);
    // Set after the controls exist: while proc is null, DialogManagerProc gives messages their
    // default handling, so the dialog procedure is not called for a half-built dialog.
    d->proc = proc;
    HWND first = FirstTabStop(h);
    LONG focusIt = SendMessage(h, WM_INITDIALOG, first, initParam);
    // WM_INITDIALOG may have destroyed the dialog, or just the first tab stop, so both handles are
    // tested again before use.
    if (!IsWindow(h)) return 0;
    if (focusIt && first && IsWindow(first)) FocusDialogControl(first, true);
    return h;
}

}  // namespace

// Memory running out while the dialog is made (its windows, its controls'
// texts and lists, what WM_INITDIALOG puts in them) undoes it: no dialog.
HWND BuildDialog(const DialogTemplate &t, HWND owner, DLGPROCFN proc, LPARAM initParam,
                 DialogPlacement placement) {
    HWND made = 0;
    try {
        return BuildDialogWindow(t, owner, proc, initParam, placement, &made);
    } catch (const std::bad_alloc &) {
        // made was filled in as soon as the window existed, so a failure in a later step can still
        // find it. The IsWindow test covers a dialog that was already destroyed when memory ran
        // out.
        if (made && IsWindow(made)) DestroyWindow(made);
        return 0;
    }
}

}  // namespace win
