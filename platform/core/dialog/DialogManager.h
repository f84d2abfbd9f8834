// SPDX-License-Identifier: MIT
// The dialog window's class, the dialog manager: it calls the dialog
// procedure first for every message and does the default handling when
// the procedure returns 0. Its per-window data holds the procedure, the
// default button's id, the control that last had the focus and how the
// dialog ended.
//
// Defaults: WM_CLOSE becomes WM_COMMAND IDCANCEL; WM_SETFOCUS on the
// dialog passes the focus on to the control that last had it (or the
// first tab stop); the background is the window colour and is erased
// before the dialog procedure sees WM_PAINT, so that what the procedure
// draws there (through GetDC) stays; every other message goes to
// DefWindowProc.
#pragma once
#include "core/window/WindowManager.h"
#include "win/win.h"

namespace win {

inline constexpr const char *kDialogClassName = "#dialog";

// The state of one modal loop; EndDialog fills it.
struct ModalState {
    bool ended = false;
    SHORT result = 0;
};

struct DialogData : ControlData {
    DLGPROCFN proc = nullptr;
    WORD defaultId = IDOK;  // Enter's command while no push button has the focus
    HWND lastFocus = 0;
    bool ended = false;
    SHORT result = 0;
    ModalState *modal = nullptr;    // while DialogBox runs it
    const void *context = nullptr;  // the layer's own dialogs keep their state here
};

void RegisterDialogClass(WindowManager &wm);
DialogData *DialogDataOf(HWND window);  // nullptr unless a dialog window

// Controls call this when they gain the focus: the dialog remembers the
// control and moves the default look to a focused push button (or back to
// the default button).
void DialogControlFocused(HWND control);
// Gives a control of a dialog the focus; with selectText an edit field's
// whole text is selected, as when the user tabs to it.
void FocusDialogControl(HWND control, bool selectText);

}  // namespace win
