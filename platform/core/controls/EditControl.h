// SPDX-License-Identifier: MIT
// The predefined "edit" class, single line: typing, the caret, selection
// by mouse (press and drag, Shift+press) and with Shift and the caret
// keys, Home, End, Delete, Backspace, and the clipboard keys Shift+Delete
// (cut), Ctrl+Insert (copy) and Shift+Insert (paste). Characters a user
// cannot type (control codes) are refused with a beep, as is a character
// beyond the limit.
//
// With ES_AUTOHSCROLL the text scrolls sideways to keep the caret on view;
// without it the text is held to what fits in the field. EM_LIMITTEXT
// (wParam: the limit, 0 for the default of 30000), EM_SETSEL (lParam:
// MAKELONG(start, end); an end of -1 or past the text is the end),
// EM_GETSEL (MAKELONG(start, end)), WM_SETTEXT, WM_GETTEXT (wParam: the
// buffer's size; lParam: the buffer as a PointerToLParam token) and
// WM_GETTEXTLENGTH. Every change of the text, WM_SETTEXT included, sends
// EN_CHANGE to the parent as WM_COMMAND (id, MAKELONG(handle, EN_CHANGE));
// gaining and losing the focus send EN_SETFOCUS and EN_KILLFOCUS.
#pragma once
#include "core/window/WindowManager.h"

namespace win {
void RegisterEditClass(WindowManager &wm);
}
