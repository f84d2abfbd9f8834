// SPDX-License-Identifier: MIT
// Sections: the modal loop; the interface (DialogBox, CreateDialog,
// EndDialog).
#include "core/dialog/ModalDialog.h"

#include "core/System.h"
#include "core/dialog/DialogManager.h"
#include "core/resources/ResourceScript.h"

namespace win {
namespace {

// ---- The modal loop ----

// The window a modal dialog holds still while it runs.
HWND HeldWindow(HWND owner) {
    WindowManager &wm = Sys().windows;
    // An owner handle that no longer names a window falls through to the frame window, just as a
    // null owner does.
    if (owner && wm.find(owner)) return owner;
    return wm.frameWindow();
}

void RunLoop(HWND dialog, const ModalState &state) {
    MSG msg;
    // Two ways out besides WM_QUIT: EndDialog sets the flag through DialogData::modal, and a
    // dialog destroyed by other means stops being a window, which leaves ended false.
    while (!state.ended && IsWindow(dialog)) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            // GetMessage has taken WM_QUIT off the queue, so it is posted again with its exit code
            // or the outer loop would never end.
            PostQuitMessage(static_cast<SHORT>(msg.wParam));
            return;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

}  // namespace

SHORT RunDialogBox(const DialogTemplate &t, HWND owner, DLGPROCFN proc, DialogPlacement placement,
                   LPARAM initParam) {
    // Taken before BuildDialog, which may move the focus.
    HWND previousFocus = GetFocus();
    HWND held = HeldWindow(owner);
    // Remembers whether this call is the one that disables the window. When a dialog opens above
    // another, the window may already be disabled, and must stay so when the inner one closes.
    bool disabled = held && IsWindowEnabled(held);
    ModalState state;
    HWND dialog = BuildDialog(t, owner, proc, initParam, placement);
    if (!dialog) {
        if (previousFocus && IsWindow(previousFocus) && GetFocus() != previousFocus)
            SetFocus(previousFocus);
        return -1;
    }
    DialogData *d = DialogDataOf(dialog);
    // While BuildDialog runs, modal is not yet set, so an early EndDialog reaches only DialogData;
    // its result is copied here and the loop is skipped.
    if (d->ended) {  // EndDialog in WM_INITDIALOG
        state.ended = true;
        state.result = d->result;
    }
    // Points at a local of this function, so it must be cleared before returning.
    d->modal = &state;
    if (disabled) EnableWindow(held, FALSE);
    if (!state.ended) {
        ShowWindow(dialog, SW_SHOW);
        RunLoop(dialog, state);
    }
    // Enabled before the dialog goes, so that the focus test below finds the chain usable again.
    if (disabled && IsWindow(held)) EnableWindow(held, TRUE);
    if (DialogData *d = DialogDataOf(dialog)) d->modal = nullptr;
    if (IsWindow(dialog)) DestroyWindow(dialog);
    if (previousFocus && IsWindow(previousFocus) && Sys().windows.isEnabledChain(previousFocus))
        SetFocus(previousFocus);
    else if (owner && IsWindow(owner))
        SetFocus(owner);
    return state.ended ? state.result : 0;
}

HWND MakeModelessDialog(const DialogTemplate &t, HWND owner, DLGPROCFN proc) {
    HWND dialog = BuildDialog(t, owner, proc, 0, DialogPlacement::FromTemplate);
    // A modeless dialog is shown at once: nothing in this layer wants one
    // hidden.
    if (dialog) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

}  // namespace win

// ---- The interface ----

SHORT DialogBox(HANDLE, LPCSTR templateName, HWND owner, FARPROC dialogProc) {
    const win::DialogTemplate *t = win::FindDialogTemplate(win::ResourceNameOf(templateName));
    if (!t) return -1;
    return win::RunDialogBox(*t, owner, reinterpret_cast<DLGPROCFN>(dialogProc),
                             win::DialogPlacement::FromTemplate);
}

HWND CreateDialog(HANDLE, LPCSTR templateName, HWND owner, FARPROC dialogProc) {
    const win::DialogTemplate *t = win::FindDialogTemplate(win::ResourceNameOf(templateName));
    if (!t) return 0;
    return win::MakeModelessDialog(*t, owner, reinterpret_cast<DLGPROCFN>(dialogProc));
}

void EndDialog(HWND dialog, SHORT result) {
    win::DialogData *d = win::DialogDataOf(dialog);
    if (!d) return;
    d->ended = true;
    d->result = result;
    // Only marks the end and hides the dialog: the call usually comes from the dialog's own
    // procedure, so destroying is left to RunDialogBox once its loop has unwound. A modeless
    // dialog has no modal state and is merely hidden.
    if (d->modal) {
        d->modal->ended = true;
        d->modal->result = result;
    }
    ShowWindow(dialog, SW_HIDE);
}
