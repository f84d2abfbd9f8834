// SPDX-License-Identifier: MIT
#include "core/dialog/DialogManager.h"

#include "core/System.h"
#include "core/controls/ControlSupport.h"
#include "core/dialog/DialogNavigation.h"

namespace win {
namespace {

// Erases what waits to be painted before the dialog procedure paints, so
// that drawing it does in WM_PAINT before the default BeginPaint stays.
void EraseNow(HWND h) {
    Window *w = Sys().windows.find(h);
    if (!w || !w->erasePending || w->update.empty()) return;
    HDC dc = GetDC(h);
    DeviceContext *context = Sys().gdi.dc(dc);
    // Limits the erase to the area waiting for an update, so that the rest of the client area
    // keeps what is drawn there.
    if (context) context->paintClip = w->update;
    bool erased = SendMessage(h, WM_ERASEBKGND, dc, 0) != 0;
    if (context) context->paintClip.reset();
    ReleaseDC(h, dc);
    // The erase message passes through the dialog procedure, which may destroy the window, so it
    // is looked up again. If nothing was erased, the flag stays set and the erase is still due.
    if ((w = Sys().windows.find(h)) != nullptr && erased) w->erasePending = false;
}

void RestoreFocus(HWND h) {
    DialogData *d = DialogDataOf(h);
    HWND target = d ? d->lastFocus : 0;
    WindowManager &wm = Sys().windows;
    // The remembered control may since have been destroyed, hidden or disabled, or no longer
    // belong to this dialog; the first tab stop then stands in for it.
    if (!target || !wm.find(target) || !wm.isDescendant(h, target) || !CanTakeFocus(target))
        target = NextTabStop(h, 0, false);
    if (target) FocusDialogControl(target, true);
}

// The default push button look follows the focus.
void MoveDefaultLook(HWND dialog, HWND focus) {
    DialogData *d = DialogDataOf(dialog);
    if (!d) return;
    const LONG push = kDlgcDefPushButton | kDlgcUndefPushButton;
    bool focusIsPush = (SendMessage(focus, kWmGetDlgCode, 0, 0) & push) != 0;
    // Works on a copy of the child list, since the messages sent in the loop could change the
    // original.
    for (HWND c : std::vector<HWND>(Sys().windows.get(dialog).children)) {
        LONG code = SendMessage(c, kWmGetDlgCode, 0, 0);
        if (!(code & push)) continue;
        // With OK as the default, focusing a Cancel push button moves the look to Cancel; focusing
        // an edit field next gives it back to OK.
        bool want = focusIsPush ? c == focus : GetWindowWord(c, GWW_ID) == d->defaultId;
        if (want != ((code & kDlgcDefPushButton) != 0))
            SendMessage(c, kBmSetStyle, want ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

LONG DialogManagerProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) EraseNow(h);
    DialogData *d = DialogDataOf(h);
    if (d && d->proc) {
        BOOL handled = d->proc(h, message, wParam, lParam);
        // The procedure may have destroyed the window and, with it, the data behind d, so neither
        // is touched after that.
        if (handled || !IsWindow(h)) return handled;
    }
    switch (message) {
        case WM_CLOSE: {
            HWND cancel = GetDlgItem(h, IDCANCEL);
            // Nothing is destroyed here: the dialog stays open unless its procedure acts on the
            // command. cancel is 0 when there is no such button.
            SendMessage(h, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
            return 0;
        }
        case WM_SETFOCUS:
            RestoreFocus(h);
            return 0;
        case kWmGetDlgCode:
            return 0;
        default:
            return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterDialogClass(WindowManager &wm) {
    wm.registerBuiltIn(kDialogClassName, DialogManagerProc, 0, kArrowCursor, COLOR_WINDOW + 1);
}

DialogData *DialogDataOf(HWND h) {
    Window *w = Sys().windows.find(h);
    if (!w || !w->windowClass || w->windowClass->name != kDialogClassName) return nullptr;
    // Gives nullptr while the window is still being created, because BuildDialogWindow attaches
    // the data afterwards; callers have to allow for that.
    return dynamic_cast<DialogData *>(w->control.get());
}

void DialogControlFocused(HWND control) {
    Window *w = Sys().windows.find(control);
    if (!w || !w->parent) return;
    DialogData *d = DialogDataOf(w->parent);
    if (!d) return;
    d->lastFocus = control;
    MoveDefaultLook(w->parent, control);
}

void FocusDialogControl(HWND control, bool selectText) {
    SetFocus(control);
    // Focus handlers can move the focus elsewhere, so the text is selected only if the control
    // really has it.
    if (selectText && GetFocus() == control &&
        (SendMessage(control, kWmGetDlgCode, 0, 0) & kDlgcHasSetSel))
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}

}  // namespace win
