// SPDX-License-Identifier: MIT
// Sections: geometry and drawing; the clipboard; keys; mouse; the class.
#include "core/controls/EditControl.h"

#include <algorithm>
#include <cstring>

#include "core/System.h"
#include "core/controls/ControlSupport.h"
#include "core/controls/EditModel.h"
#include "core/dialog/DialogManager.h"
#include "core/text/SystemFont.h"

namespace win {
namespace {

const int kInset = 2;  // pixels between the border and the text

// The model is where the field's text, selection and scroll position live; the window's own text
// is a copy that Changed brings up to date.
struct EditData : ControlData {
    EditModel model;
    // A press began in this field and is being followed; moves and releases without it are
    // ignored.
    bool mouseDown = false;
};

EditData &Data(HWND h) {
    return ControlStateOf<EditData>(h);
}
EditModel &Model(HWND h) {
    return Data(h).model;
}
int CellWidth() {
    return SystemFont::Get().cellWidth();
}

// ---- Geometry and drawing ----

PixelRect Client(HWND h) {
    return Sys().windows.clientRect(Sys().windows.get(h));
}
int TextTop(HWND h) {
    // Centres the line: a height of 20 with cells of 16 puts it at 2. A field lower than a cell
    // starts at 0, not above its top.
    return std::max(0, (Client(h).height() - SystemFont::Get().cellHeight()) / 2);
}
int Columns(HWND h) {
    // Whole cells between the two insets: a width of 100 with cells of 8 gives (100 - 4) / 8 = 12.
    // A field too narrow for one cell still counts as 1.
    return std::max(1, (Client(h).width() - 2 * kInset) / CellWidth());
}

// Passes the field's width on to the model in columns. Must run again whenever the size changes,
// and only once the EditData is in place.
void Layout(HWND h) {
    EditModel &m = Model(h);
    bool scrolls = Sys().windows.get(h).style & ES_AUTOHSCROLL;
    m.setFitColumns(scrolls ? 0 : Columns(h));
    m.setVisibleColumns(Columns(h));
}

void PlaceCaret(HWND h) {
    // Another window may own the caret, and SetCaretPos would move that one.
    if (Sys().caret.owner() != h) return;
    const EditModel &m = Model(h);
    // Counted from the first character shown: caret 10, scroll 4 and cells of 8 give 2 + 6 * 8 =
    // 50.
    SetCaretPos(static_cast<SHORT>(kInset + (m.caret() - m.scroll()) * CellWidth()),
                static_cast<SHORT>(TextTop(h)));
}

void Redraw(HWND h) {
    InvalidateRect(h, nullptr, FALSE);
    // An edit or a caret move can change the scroll position too, so the caret is placed anew with
    // each redraw.
    PlaceCaret(h);
}

// After every change of the text.
void Changed(HWND h) {
    // The window's copy is updated before EN_CHANGE goes out, so the parent's handler finds both
    // texts alike.
    Sys().windows.get(h).text = Model(h).text();
    Redraw(h);
    // Stays the last step, since the parent's handler may destroy the field; callers must not
    // touch the model after Changed.
    NotifyParent(h, EN_CHANGE);
}

void Draw(HWND h, Canvas &c, const PixelRect &client) {
    const EditModel &m = Model(h);
    EditLook look;
    int columns = Columns(h) + 1;  // a part of the next character shows
    // The min keeps substr from throwing if the scroll position lies beyond the end of the text.
    look.visibleText = m.text().substr(std::min(m.scroll(), m.length()), columns);
    look.textX = kInset;
    look.textY = TextTop(h);
    // The selection shows while the field has the focus.
    if (ControlFocused(h)) {
        // Relative to the first character shown, so a selection that starts left of it is
        // negative: start 2 with scroll 5 gives -3.
        look.selStart = m.selStart() - m.scroll();
        look.selEnd = m.selEnd() - m.scroll();
    }
    look.enabled = ControlEnabled(h);
    DrawEditField(c, client, look);
}

// ---- The clipboard ----

bool Copy(HWND h) {
    // True only when the clipboard has taken the text. Shift+Delete relies on this before it
    // deletes the selection.
    const EditModel &m = Model(h);
    if (!m.hasSelection()) return false;
    std::string text = m.selectedText();
    if (!OpenClipboard(h)) {
        MessageBeep(0);
        return false;
    }
    bool done = false;
    // One byte more than the text, for the NUL that ends CF_TEXT.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (char *p = block ? static_cast<char *>(GlobalLock(block)) : nullptr) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        // Emptied only once the new block is filled, so running out of memory leaves the old
        // contents alone.
        EmptyClipboard();
        done = SetClipboardData(CF_TEXT, block) != 0;
    }
    // The block belongs to the clipboard once SetClipboardData succeeds and must not be freed here
    // then; until that point it is still ours.
    if (!done && block) GlobalFree(block);
    CloseClipboard();
    if (!done) MessageBeep(0);
    return done;
}

// The clipboard's text up to its first line end, without control codes.
std::string ClipboardLine(HWND h) {
    std::string line;
    // Asking for the format first avoids opening the clipboard for nothing. Either failure gives
    // an empty line, which Paste ignores.
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(h)) return line;
    HGLOBAL data = GetClipboardData(CF_TEXT);
    if (const char *p = data ? static_cast<const char *>(GlobalLock(data)) : nullptr) {
        DWORD size = GlobalSize(data);
        // Stops at the block's size as well as at a NUL, in case the block has none. The unsigned
        // comparison keeps characters from 0x80 up: "ab\tc\r\nd" gives "abc".
        for (DWORD i = 0; i < size && p[i] && p[i] != '\r' && p[i] != '\n'; ++i)
            if (static_cast<unsigned char>(p[i]) >= ' ' && p[i] != 0x7F) line += p[i];
        // The block is only lent, so it is unlocked but not freed, and that before the clipboard
        // is closed.
        GlobalUnlock(data);
    }
    CloseClipboard();
    return line;
}

void Paste(HWND h) {
    std::string line = ClipboardLine(h);
    if (line.empty()) return;
    // The model may take only the first part of the line. A short count beeps, and the parent
    // hears of a change only if something went in.
    int taken = Model(h).insertPart(line);
    if (taken < static_cast<int>(line.size())) MessageBeep(0);
    if (taken > 0) Changed(h);
}

// ---- Keys ----

void KeyDown(HWND h, WPARAM vk) {
    EditModel &m = Model(h);
    // GetKeyState sets the high bit while a key is down, which makes the result negative.
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (vk) {
        case VK_LEFT:
            // Without Shift an arrow key first collapses the selection to its near end: with 3 to
            // 7 selected, Left goes to 3 and Right to 7.
            if (m.hasSelection() && !shift)
                m.moveCaret(m.selStart(), false);
            else
                m.moveCaret(m.caret() - 1, shift);
            break;
        case VK_RIGHT:
            if (m.hasSelection() && !shift)
                m.moveCaret(m.selEnd(), false);
            else
                m.moveCaret(m.caret() + 1, shift);
            break;
        case VK_HOME:
            m.moveCaret(0, shift);
            break;
        case VK_END:
            m.moveCaret(m.length(), shift);
            break;
        case VK_DELETE:
            if (shift) {
                // Cuts: if the copy fails, the selection stays, so no text is lost.
                if (Copy(h) && m.deleteSelection()) Changed(h);
            } else if (m.deleteForward()) {
                Changed(h);
            }
            // Leaves before the Redraw below, because Changed has already redrawn.
            return;
        case VK_INSERT:
            if (ctrl)
                Copy(h);
            else if (shift)
                Paste(h);
            return;
        default:
            return;
    }
    // Only caret moves get here; the text is the same, so no EN_CHANGE is sent.
    Redraw(h);
}

void Char(HWND h, WPARAM ch) {
    EditModel &m = Model(h);
    // Must come before the test for control codes, since VK_BACK is below ' ' and would only beep.
    if (ch == VK_BACK) {
        if (m.deleteBackward()) Changed(h);
        return;
    }
    if (ch < ' ' || ch == 0x7F) {
        MessageBeep(0);
        return;
    }
    // A refused character leaves the text as it was, so the field beeps and sends no EN_CHANGE.
    if (!m.insert(std::string(1, static_cast<char>(ch)))) {
        MessageBeep(0);
        return;
    }
    Changed(h);
}

// ---- Mouse ----

int IndexAt(HWND h, int x) {
    const EditModel &m = Model(h);
    // Adding half a cell picks the nearest gap between characters: with cells of 8, 11 pixels into
    // the text gives column 1 and 13 pixels gives 2.
    int column = (x - kInset + CellWidth() / 2) / CellWidth();
    // Division rounds towards zero and would give column 0 just left of the text; -1 lets a drag
    // there reach characters scrolled out of view.
    if (x < kInset) column = -1;  // left of the text: one more to the left
    return std::clamp(m.scroll() + column, 0, m.length());
}

LONG Mouse(HWND h, WORD message, LPARAM lParam) {
    EditData &d = Data(h);
    int x = static_cast<SHORT>(LOWORD(lParam));
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (GetFocus() != h) SetFocus(h);
            // The focus handlers may have destroyed the field or moved the focus on; the press is
            // then dropped before d is used.
            if (!IsWindow(h) || GetFocus() != h) return 0;
            d.model.moveCaret(IndexAt(h, x), GetKeyState(VK_SHIFT) < 0);
            d.mouseDown = true;
            SetCapture(h);
            Redraw(h);
            return 0;
        case WM_MOUSEMOVE:
            if (!d.mouseDown) return 0;
            // Always extends, so the selection runs from where the press put the caret to the
            // mouse.
            d.model.moveCaret(IndexAt(h, x), true);
            Redraw(h);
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

LONG CopyText(HWND h, WPARAM size, LPARAM out) {
    char *dest = static_cast<char *>(LParamToPointer(out));
    if (!dest || size == 0) return 0;
    const std::string &text = Model(h).text();
    // The size includes the NUL: "abcdef" with size 5 copies "abcd" and returns 4.
    size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(dest, text.data(), n);
    dest[n] = 0;
    return static_cast<LONG>(n);
}

void SetSelection(HWND h, LPARAM lParam) {
    EditModel &m = Model(h);
    int start = static_cast<SHORT>(LOWORD(lParam)), end = static_cast<SHORT>(HIWORD(lParam));
    // The halves are signed, so an end of 0xFFFF reads as -1 and means the end of the text; a
    // start of 0 with it selects everything.
    if (end < 0) end = m.length();
    m.select(start, end);
    Redraw(h);
}

void OnCreate(HWND h) {
    auto data = std::make_unique<EditData>();
    // Takes over the text the window was created with, without sending EN_CHANGE.
    data->model.setText(Sys().windows.get(h).text);
    Sys().windows.get(h).control = std::move(data);
    // Comes after the state is stored, because Layout looks the model up through the window.
    Layout(h);
}

void OnSize(HWND h) {
    Layout(h);
    Redraw(h);
}

// The caret lives while the field has the focus.
void OnSetFocus(HWND h) {
    CreateCaret(h, 0, 1, static_cast<SHORT>(SystemFont::Get().cellHeight()));
    // Has to follow CreateCaret, as PlaceCaret does nothing until this field owns the caret;
    // showing it last keeps it from appearing at an old position.
    PlaceCaret(h);
    ShowCaret(h);
    // The selection is drawn only with the focus, so gaining it changes the look.
    InvalidateRect(h, nullptr, FALSE);
    NotifyParent(h, EN_SETFOCUS);
    DialogControlFocused(h);
}

void OnKillFocus(HWND h) {
    // The window that takes the focus may already have made its own caret, which must not be
    // destroyed.
    if (Sys().caret.owner() == h) DestroyCaret();
    InvalidateRect(h, nullptr, FALSE);
    NotifyParent(h, EN_KILLFOCUS);
}

void OnSetText(HWND h, LPARAM lParam) {
    const char *s = static_cast<const char *>(LParamToPointer(lParam));
    // A null pointer sets an empty text.
    Model(h).setText(s ? s : "");
    Changed(h);
}

LONG EditProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(h);
            return 0;
        case WM_SIZE:
            OnSize(h);
            return 0;
        case WM_PAINT:
        case WM_ERASEBKGND:
        case WM_ENABLE:
            return PaintControlMessage(h, message, Draw);
        case WM_SETFOCUS:
            OnSetFocus(h);
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus(h);
            return 0;
        case WM_KEYDOWN:
            KeyDown(h, wParam);
            return 0;
        case WM_CHAR:
            Char(h, wParam);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            return Mouse(h, message, lParam);
        case kWmGetDlgCode:
            // Tab, Enter and Escape are not asked for, so they are left to the dialog.
            return kDlgcWantChars | kDlgcWantArrows | kDlgcHasSetSel;
        case EM_LIMITTEXT:
            Model(h).setLimit(wParam);
            return 0;
        case EM_SETSEL:
            SetSelection(h, lParam);
            return 0;
        case EM_GETSEL:
            // Selection start in the low word, end in the high word.
            return MAKELONG(Model(h).selStart(), Model(h).selEnd());
        case WM_SETTEXT:
            OnSetText(h, lParam);
            return TRUE;
        case WM_GETTEXT:
            // Answered from the model, not from the window's copy.
            return CopyText(h, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return Model(h).length();
        default:
            return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterEditClass(WindowManager &wm) {
    // Needs no redraw styles, because OnSize invalidates the whole field itself.
    wm.registerBuiltIn("edit", EditProc, 0, kIBeamCursor);
}

}  // namespace win
