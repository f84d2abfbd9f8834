// SPDX-License-Identifier: MIT
// Sections: the view; drawing; selection by the user; the class.
#include "core/controls/ListBoxControl.h"

#include <cstring>

#include "core/System.h"
#include "core/controls/ControlSupport.h"
#include "core/controls/ListBoxModel.h"
#include "core/dialog/DialogManager.h"
#include "core/text/SystemFont.h"

namespace win {
namespace {

// Per-window state, owned by the window's control pointer from WM_CREATE on. The model knows
// nothing of windows, so a change to it shows only after Refresh.
struct ListBoxData : ControlData {
    ListBoxModel model;
    // True from a press on an entry until the release, so that moves without such a press select
    // nothing.
    bool mouseDown = false;
};

// Valid only once OnCreate has attached the state, and only while the window exists.
ListBoxData &Data(HWND h) {
    return ControlStateOf<ListBoxData>(h);
}
ListBoxModel &Model(HWND h) {
    return Data(h).model;
}
int RowHeight() {
    return SystemFont::Get().cellHeight();
}
// Without LBS_NOTIFY the selection still changes, but the parent hears nothing of it.
bool Notifies(HWND h) {
    return (Sys().windows.get(h).style & LBS_NOTIFY) != 0;
}

// ---- The view ----

// Brings the scroll bar and the pixels up to date with the model.
void Refresh(HWND h) {
    // The scroll range runs from 0 to maxTop, so the thumb's position is the index of the first
    // entry shown: 10 entries in 4 rows give 0 to 6. The range is set without a redraw because the
    // position set right after it redraws the bar.
    const ListBoxModel &m = Model(h);
    if (Sys().windows.get(h).verticalBar) {
        SetScrollRange(h, SB_VERT, 0, static_cast<SHORT>(m.maxTop()), FALSE);
        SetScrollPos(h, SB_VERT, static_cast<SHORT>(m.top()), TRUE);
    }
    InvalidateRect(h, nullptr, FALSE);
}

// Counts whole rows only: a client 100 pixels high with rows of 16 holds 6. A height below one row
// gives 0, which setRows raises to 1. Runs at creation and on each WM_SIZE.
void Layout(HWND h) {
    Model(h).setRows(Sys().windows.clientRect(Sys().windows.get(h)).height() / RowHeight());
    Refresh(h);
}

// Works out the wanted first entry without checking its range, since setTop clamps it: Page Up
// from entry 3 with 5 rows asks for -2 and ends at 0. The selection is left alone, so it can
// scroll out of view.
void Scroll(HWND h, WPARAM code, LPARAM lParam) {
    ListBoxModel &m = Model(h);
    int top = m.top();
    switch (code) {
        case SB_LINEUP:
            --top;
            break;
        case SB_LINEDOWN:
            ++top;
            break;
        case SB_PAGEUP:
            top -= m.rows();
            break;
        case SB_PAGEDOWN:
            top += m.rows();
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The thumb's position comes in the low word of lParam.
            top = static_cast<SHORT>(LOWORD(lParam));
            break;
        case SB_TOP:
            top = 0;
            break;
        case SB_BOTTOM:
            top = m.maxTop();
            break;
        default:
            // Other codes, such as the end of scrolling, move nothing and need no repaint.
            return;
    }
    m.setTop(top);
    Refresh(h);
}

// ---- Drawing ----

void Draw(HWND h, Canvas &c, const PixelRect &client) {
    const ListBoxModel &m = Model(h);
    ListLook look;
    look.rowHeight = RowHeight();
    // One row beyond the whole ones is included, to fill the strip left at the bottom when the
    // height is not a multiple of the row height.
    for (int i = m.top(); i < m.count() && i < m.top() + m.rows() + 1; ++i)
        look.rows.push_back(m.item(i));
    // Rows are relative to the first entry shown, so a selected entry scrolled off the top gives a
    // negative row.
    if (m.selection() >= 0) look.selectedRow = m.selection() - m.top();
    // The focus marks the selected entry, or the first while none is.
    if (ControlFocused(h) && m.count() > 0)
        look.focusRow = (m.selection() >= 0 ? m.selection() : 0) - m.top();
    look.enabled = ControlEnabled(h);
    DrawListBox(c, client, look);
}

// ---- Selection by the user ----

void Choose(HWND h, int index, bool notifyAlways) {
    // The common path for the mouse, the keys and typed characters. An invalid index, such as -1
    // from IndexAt, changes nothing. The parent is told last, when model and view already agree,
    // because its handler may query this list or even destroy it; nothing here uses the window
    // after that.
    ListBoxModel &m = Model(h);
    if (!m.valid(index)) return;
    bool changed = m.selection() != index;
    m.select(index);
    m.ensureVisible(index);
    Refresh(h);
    if ((changed || notifyAlways) && Notifies(h)) NotifyParent(h, LBN_SELCHANGE);
}

// With nothing selected, Up, Down and the page keys all pick the first entry. Otherwise the target
// may overshoot and is clamped before Choose, so Down on the last entry stays there and sends no
// notification.
void KeyDown(HWND h, WPARAM vk) {
    ListBoxModel &m = Model(h);
    if (m.count() == 0) return;
    // A page is one row less than the view, so one entry stays as context: 6 rows move by 5. The
    // minimum of 1 keeps the keys working in a view of one row.
    int sel = m.selection(), page = std::max(1, m.rows() - 1);
    switch (vk) {
        case VK_UP:
            sel = sel < 0 ? 0 : sel - 1;
            break;
        case VK_DOWN:
            sel = sel < 0 ? 0 : sel + 1;
            break;
        case VK_HOME:
            sel = 0;
            break;
        case VK_END:
            sel = m.count() - 1;
            break;
        case VK_PRIOR:
            sel = sel < 0 ? 0 : sel - page;
            break;
        case VK_NEXT:
            sel = sel < 0 ? 0 : sel + page;
            break;
        default:
            return;
    }
    Choose(h, std::clamp(sel, 0, m.count() - 1), false);
}

// Clamps to the whole rows on view, so a drag outside the window picks the first or last of them.
// With top 3, 5 rows of 16 pixels and y at 100, row 6 becomes 4 and the entry is 7. Gives -1 where
// the list has no entry at that row.
int IndexAt(HWND h, int y) {
    const ListBoxModel &m = Model(h);
    int row = y < 0 ? -1 : y / RowHeight();
    row = std::clamp(row, 0, std::max(0, m.rows() - 1));
    int index = m.top() + row;
    return m.valid(index) ? index : -1;
}

LONG Mouse(HWND h, WORD message, LPARAM lParam) {
    ListBoxData &d = Data(h);
    // The signed cast matters while the mouse is captured: above the client area y is negative.
    int y = static_cast<SHORT>(HIWORD(lParam));
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (GetFocus() != h) SetFocus(h);
            // Moving the focus sends messages whose handlers may destroy this window, and its
            // state with it.
            if (!IsWindow(h)) return 0;
            int index = IndexAt(h, y);
            if (index < 0) return 0;  // below the last entry
            d.mouseDown = true;
            SetCapture(h);
            // A single press notifies even when the entry was selected already. The second press
            // of a double click notifies only on a change, as LBN_DBLCLK follows it.
            Choose(h, index, message == WM_LBUTTONDOWN);
            // The parent may have destroyed the list while handling LBN_SELCHANGE, so the window
            // is checked again.
            if (message == WM_LBUTTONDBLCLK && IsWindow(h) && Notifies(h))
                NotifyParent(h, LBN_DBLCLK);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (d.mouseDown) Choose(h, IndexAt(h, y), false);
            return 0;
        case WM_LBUTTONUP:
            if (!d.mouseDown) return 0;
            d.mouseDown = false;
            ReleaseCapture();
            return 0;
        default:
            return 0;
    }
}

// ---- The class ----

std::string TextOf(LPARAM lParam) {
    // A null pointer stands for the empty string, so adding it makes an empty entry.
    const char *s = static_cast<const char *>(LParamToPointer(lParam));
    return s ? s : "";
}

// Copies the terminating NUL as well but leaves it out of the returned length: "abc" writes 4
// bytes and returns 3. The buffer's size is not known here, so the caller must ask LB_GETTEXTLEN
// first and add 1.
LONG CopyEntry(HWND h, WPARAM index, LPARAM out) {
    const ListBoxModel &m = Model(h);
    char *dest = static_cast<char *>(LParamToPointer(out));
    if (!m.valid(static_cast<SHORT>(index)) || !dest) return LB_ERR;
    const std::string &s = m.item(static_cast<SHORT>(index));
    std::memcpy(dest, s.c_str(), s.size() + 1);
    return static_cast<LONG>(s.size());
}

LONG Content(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    ListBoxModel &m = Model(h);
    // The signed cast turns a wParam of 0xFFFF into -1, which means the end for an insertion and
    // no entry for LB_SETCURSEL.
    int index = static_cast<SHORT>(wParam);
    LONG result = LB_ERR;
    switch (message) {
        case LB_ADDSTRING:
            result = m.add(TextOf(lParam), Sys().windows.get(h).style & LBS_SORT);
            break;
        case LB_INSERTSTRING:
            result = m.insert(index, TextOf(lParam));
            break;
        case LB_DELETESTRING:
            result = m.remove(index) ? m.count() : LB_ERR;
            break;
        case LB_RESETCONTENT:
            m.clear();
            result = 0;
            break;
        case LB_SETCURSEL:
            if (m.select(index)) {
                // Does nothing for -1, so clearing the selection keeps the scroll position.
                m.ensureVisible(index);
                result = index;
            }
            if (index == -1) result = LB_ERR;
            break;
        default:
            break;
    }
    // Entries may have come or gone, so the scroll range is renewed along with the pixels; a
    // failed message repaints too, harmlessly.
    Refresh(h);
    return result;
}

void OnCreate(HWND h) {
    // The state must be attached before Layout, which reads the model through it.
    Sys().windows.get(h).control = std::make_unique<ListBoxData>();
    Layout(h);
}

// A press on the window's own scroll bar is followed by the default
// handling until its release.
LONG OnMouse(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    const ScrollTrack &track = Sys().scrollTrack;
    // While the bar is tracked, moves and releases must reach the default handling; Mouse would
    // drop them, since mouseDown is not set.
    if (track.window == h && !track.control) return DefWindowProc(h, message, wParam, lParam);
    return Mouse(h, message, lParam);
}

// A printable character selects the next entry that starts with it.
void OnChar(HWND h, WPARAM ch) {
    // The search starts after the selection and wraps, so repeating a letter cycles: with Apple,
    // Apricot and Banana, "a" goes from Apple to Apricot and then back to Apple. Space and control
    // codes are filtered out below.
    int index = Model(h).findPrefix(static_cast<char>(ch), Model(h).selection());
    if (ch > ' ' && index >= 0) Choose(h, index, false);
}

void OnSetFocus(HWND h) {
    // Draw marks the focused row, so the list is repainted on gaining the focus, and likewise on
    // losing it.
    InvalidateRect(h, nullptr, FALSE);
    DialogControlFocused(h);
}

LONG TextLength(HWND h, WPARAM wParam) {
    int index = static_cast<SHORT>(wParam);
    return Model(h).valid(index) ? static_cast<LONG>(Model(h).item(index).size()) : LB_ERR;
}

LONG ListBoxProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(h);
            return 0;
        case WM_SIZE:
            Layout(h);
            return 0;
        case WM_PAINT:
        case WM_ERASEBKGND:
        case WM_ENABLE:
            return PaintControlMessage(h, message, Draw);
        case WM_VSCROLL:
            Scroll(h, wParam, lParam);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            return OnMouse(h, message, wParam, lParam);
        case WM_KEYDOWN:
            KeyDown(h, wParam);
            return 0;
        case WM_CHAR:
            OnChar(h, wParam);
            return 0;
        case WM_SETFOCUS:
            OnSetFocus(h);
            return 0;
        case WM_KILLFOCUS:
            InvalidateRect(h, nullptr, FALSE);
            return 0;
        case kWmGetDlgCode:
            // Asks the dialog for the arrow keys and characters that KeyDown and OnChar use.
            return kDlgcWantArrows | kDlgcWantChars;
        case LB_ADDSTRING:
        case LB_INSERTSTRING:
        case LB_DELETESTRING:
        case LB_RESETCONTENT:
        case LB_SETCURSEL:
            return Content(h, message, wParam, lParam);
        case LB_GETCURSEL:
            return Model(h).selection() >= 0 ? Model(h).selection() : LB_ERR;
        case LB_GETTEXT:
            return CopyEntry(h, wParam, lParam);
        case LB_GETTEXTLEN:
            return TextLength(h, wParam);
        case LB_GETCOUNT:
            return Model(h).count();
        default:
            return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterListBoxClass(WindowManager &wm) {
    // Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN and LBN_DBLCLK
    // would never be sent.
    wm.registerBuiltIn("listbox", ListBoxProc, CS_DBLCLKS, kArrowCursor);
}

}  // namespace win
