// SPDX-License-Identifier: MIT
// The predefined "button" class: push buttons (BS_PUSHBUTTON and the
// default BS_DEFPUSHBUTTON with its heavy border), check boxes
// (BS_CHECKBOX, whose state only its owner changes, and BS_AUTOCHECKBOX),
// radio buttons (BS_RADIOBUTTON, checked by the owner) and group boxes.
//
// A click (press and release with the mouse on the button) or Space
// while it has the focus sends WM_COMMAND to the parent: the id in wParam,
// MAKELONG(handle, BN_CLICKED) in lParam. A push button looks pressed
// while the mouse or Space holds it. BM_SETCHECK and BM_GETCHECK set and
// read the check; kBmSetStyle (ControlSupport.h) moves the default look.
#pragma once
#include "core/window/WindowManager.h"

namespace win {
void RegisterButtonClass(WindowManager &wm);
}
