// SPDX-License-Identifier: MIT
// The predefined "listbox" class, single selection: entries in order
// (LBS_SORT: sorted as they are added, case not counting), selected by a
// click, by dragging with the button held, and by the keys Up, Down, Home,
// End, Page Up, Page Down and a character (the next entry that starts with
// it). With WS_VSCROLL the window's own vertical bar scrolls the entries.
// With LBS_NOTIFY the parent hears LBN_SELCHANGE when the user changes
// the selection and LBN_DBLCLK for a double click on an entry, as
// WM_COMMAND (id, MAKELONG(handle, code)).
//
// Messages: LB_ADDSTRING (lParam: the text as a PointerToLParam token;
// the index), LB_INSERTSTRING (wParam: the index, -1 for the end),
// LB_DELETESTRING (the count left), LB_RESETCONTENT, LB_SETCURSEL (no
// notification; -1 clears and gives LB_ERR), LB_GETCURSEL, LB_GETTEXT
// (lParam: a token for a buffer that holds the entry and its NUL; the
// length), LB_GETTEXTLEN, LB_GETCOUNT. LB_ERR for an index out of range.
// FIXME: LB_DIR is not handled (DlgDirList fills a list box itself).
#pragma once
#include "core/window/WindowManager.h"

namespace win {
void RegisterListBoxClass(WindowManager &wm);
}
