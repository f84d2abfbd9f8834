// SPDX-License-Identifier: MIT
// The keyboard of a dialog (IsDialogMessage): Tab and Shift+Tab move
// through the WS_TABSTOP controls, wrapping; the arrow keys move within a
// group (from a control with WS_GROUP to the one before the next WS_GROUP)
// and click a radio button they reach; Enter sends WM_COMMAND with the id
// of the focused push button, else of the default button (IDOK when there
// is none), and beeps when that button is disabled; Escape sends
// WM_COMMAND IDCANCEL; a mnemonic (Alt+letter, or the plain letter while
// the focused control takes no characters) on a static text moves the
// focus to the next control, on a button clicks it. A control keeps the
// keys its dialog code asks for. Everything else meant for the dialog or
// its controls is translated and dispatched.
#pragma once
#include "win/win.h"

namespace win {

// Whether a control can hold the focus: visible, enabled, not a static.
bool CanTakeFocus(HWND control);
// The tab stop after (or before) 'from', wrapping; from 0 starts at the
// ends. 'from' itself when it is the only one; 0 when there is none.
HWND NextTabStop(HWND dialog, HWND from, bool backward);
// The next (or previous) control of from's group that can hold the focus.
HWND NextInGroup(HWND dialog, HWND from, bool backward);

}  // namespace win
