// SPDX-License-Identifier: MIT
// The controls of a dialog by id: GetDlgItem, the texts and numbers,
// buttons, and SendDlgItemMessage.
#include <cstdio>
#include <string>

#include "core/System.h"
#include "win/win.h"

namespace {

// The whole text as a decimal number: leading blanks, a '-' when signed,
// then digits and nothing else. False for anything else and for a value
// outside the 16-bit range of its kind.
bool ParseDialogInt(const std::string &text, bool isSigned, long *value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    // Refuses empty or blank text and a lone '-', which would otherwise pass as a valid 0.
    if (i == text.size()) return false;
    long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        // Testing after each digit keeps v from overflowing however long the text is: the largest
        // value computed is 65535 * 10 + 9 = 655359.
        if (v > 65535) return false;
    }
    if (negative) v = -v;
    // The loop allows up to 65535 for both kinds, so the signed range is tested here: signed
    // "40000" fails, "-32768" passes.
    if (isSigned ? (v < -32768 || v > 32767) : v > 65535) return false;
    *value = v;
    return true;
}

}  // namespace

HWND GetDlgItem(HWND dialog, SHORT id) {
    win::Window *w = win::Sys().windows.find(dialog);
    if (!w) return 0;
    // Looks at direct children in order, so the first of several equal ids wins. Ids compare as
    // words: -1 finds a control whose id is 0xFFFF.
    for (HWND c : w->children)
        if (win::Sys().windows.get(c).id == static_cast<WORD>(id)) return c;
    return 0;
}

void SetDlgItemText(HWND dialog, SHORT id, LPCSTR text) {
    SetWindowText(GetDlgItem(dialog, id), text);
}

SHORT GetDlgItemText(HWND dialog, SHORT id, LPSTR out, SHORT size) {
    if (!out || size <= 0) return 0;
    out[0] = 0;
    return GetWindowText(GetDlgItem(dialog, id), out, size);
}

void SetDlgItemInt(HWND dialog, SHORT id, WORD value, BOOL isSigned) {
    char text[8];
    // The same word reads two ways: 0xFFFF is written as -1 when signed and as 65535 otherwise.
    // The longest text, "-32768", takes 7 of the 8 bytes with its terminator.
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<SHORT>(value));
    else
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    SetDlgItemText(dialog, id, text);
}

// A result of 0 can be a failure or a real zero; *valid tells them apart.
WORD GetDlgItemInt(HWND dialog, SHORT id, BOOL *valid, BOOL isSigned) {
    if (valid) *valid = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item) return 0;
    std::string text(static_cast<size_t>(GetWindowTextLength(item)) + 1, '\0');
    // Cut to the length copied, because ParseDialogInt would refuse the trailing terminator as a
    // non-digit.
    text.resize(
        static_cast<size_t>(GetWindowText(item, text.data(), static_cast<SHORT>(text.size()))));
    long value = 0;
    if (!ParseDialogInt(text, isSigned, &value)) return 0;
    if (valid) *valid = TRUE;
    return static_cast<WORD>(value);
}

void CheckDlgButton(HWND dialog, SHORT id, WORD check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

WORD IsDlgButtonChecked(HWND dialog, SHORT id) {
    return static_cast<WORD>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, SHORT first, SHORT last, SHORT checked) {
    // The counter is an int so that the loop ends when last is 32767; a SHORT could not pass that
    // value. Ids without a control are skipped.
    for (int id = first; id <= last; ++id)
        if (HWND item = GetDlgItem(dialog, static_cast<SHORT>(id)))
            SendMessage(item, BM_SETCHECK, id == checked ? 1 : 0, 0);
}

LONG SendDlgItemMessage(HWND dialog, SHORT id, WORD message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}
