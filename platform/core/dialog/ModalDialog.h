// SPDX-License-Identifier: MIT
// Running dialogs: modally with a loop of their own (DialogBox, message
// boxes) or modeless in the caller's loop (CreateDialog).
//
// A modal dialog disables its owner (without an owner, the frame window:
// the desktop window is this program's only one) while it runs, takes its
// messages with GetMessage, hands each to IsDialogMessage, and translates
// and dispatches the rest, so that the windows beneath are repainted; it
// runs until EndDialog, or a WM_QUIT, which ends it with 0 and is posted
// again for the loop outside. Then the owner is enabled, the dialog
// destroyed and the focus given back to the window that had it.
#pragma once
#include "core/dialog/DialogBuilder.h"

namespace win {

// The value given to EndDialog; -1 when the dialog cannot be made.
SHORT RunDialogBox(const DialogTemplate &dialog, HWND owner, DLGPROCFN proc,
                   DialogPlacement placement, LPARAM initParam = 0);
// The dialog, shown; 0 when it cannot be made.
HWND MakeModelessDialog(const DialogTemplate &dialog, HWND owner, DLGPROCFN proc);

}  // namespace win
