// SPDX-License-Identifier: MIT
// Makes a dialog window and its controls from a template.
//
// Dialog units follow the system font: x in quarters of the character
// cell's width, y in eighths of its height (an 8 x 16 cell makes both 2
// pixels). The template's size is the client area's. The dialog is a
// top-level popup window of its own (its frame from the template's style:
// WS_DLGFRAME gives the 4-pixel frame, WS_CAPTION a caption bar with the
// template's caption), kept on the screen. Controls are children of the
// built-in classes named in the template (or of a class the application
// registered, when no built-in one has the name), WS_CHILD added to their
// style; the ids are the templates'.
#pragma once
#include "core/resources/Resources.h"
#include "win/win.h"

namespace win {

enum class DialogPlacement {
    FromTemplate,  // the template's x, y from the owner's client area (centred without an owner)
    CenterOnScreen,
    CenterOverOwner,  // centred over the owner's window (on the screen without an owner)
};

int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

// The dialog, hidden, after its WM_INITDIALOG (wParam: the first tab stop,
// lParam: initParam); a nonzero answer gives that control the focus. 0 when
// a control cannot be made, memory runs out, or the procedure destroyed
// the dialog.
HWND BuildDialog(const DialogTemplate &dialog, HWND owner, DLGPROCFN proc, LPARAM initParam,
                 DialogPlacement placement);

}  // namespace win
