// SPDX-License-Identifier: MIT
// Sections: the controls in order; keys; mnemonics; IsDialogMessage.
#include "core/dialog/DialogNavigation.h"

#include <algorithm>
#include <vector>

#include "core/System.h"
#include "core/controls/ControlSupport.h"
#include "core/dialog/DialogManager.h"

namespace win {
namespace {

// ---- The controls in order ----

const std::vector<HWND> &Controls(HWND dialog) {
    return Sys().windows.get(dialog).children;
}
DWORD StyleOf(HWND h) {
    return Sys().windows.get(h).style;
}
LONG CodeOf(HWND h, WPARAM vk = 0) {
    // Without a window the code is 0, so callers can pass "no focus" and get a control that claims
    // no keys.
    return h ? SendMessage(h, kWmGetDlgCode, vk, 0) : 0;
}
bool IsPushButton(LONG code) {
    return (code & (kDlgcDefPushButton | kDlgcUndefPushButton)) != 0;
}

int IndexOf(const std::vector<HWND> &controls, HWND h) {
    auto it = std::find(controls.begin(), controls.end(), h);
    return it == controls.end() ? -1 : static_cast<int>(it - controls.begin());
}

// The index range [first, last] of the group that holds controls[i].
void GroupOf(const std::vector<HWND> &controls, int i, int *first, int *last) {
    // A group begins at a control with WS_GROUP and ends before the next one. With the style on
    // controls 0 and 3 of five, index 1 gives 0 to 2 and index 4 gives 3 to 4. The index i must be
    // valid; it is not checked.
    int n = static_cast<int>(controls.size());
    *first = i;
    while (*first > 0 && !(StyleOf(controls[*first]) & WS_GROUP)) --*first;
    *last = i;
    while (*last + 1 < n && !(StyleOf(controls[*last + 1]) & WS_GROUP)) ++*last;
}

// Tabbing into a group of radio buttons lands on the checked one.
HWND CheckedRadioOfGroup(HWND dialog, HWND target) {
    if (!target || !(CodeOf(target) & kDlgcRadioButton)) return target;
    const std::vector<HWND> &controls = Controls(dialog);
    int first, last;
    GroupOf(controls, IndexOf(controls, target), &first, &last);
    for (int i = first; i <= last; ++i)
        if ((CodeOf(controls[i]) & kDlgcRadioButton) && CanTakeFocus(controls[i]) &&
            SendMessage(controls[i], BM_GETCHECK, 0, 0))
            return controls[i];
    // With no checked button that can take the focus, the tab stop itself is used.
    return target;
}

HWND FocusInside(HWND dialog) {
    HWND focus = GetFocus();
    // Focus on the dialog window itself counts as no control, so navigation starts from the
    // beginning.
    return focus && Sys().windows.isDescendant(dialog, focus) && focus != dialog ? focus : 0;
}

// ---- Keys ----

void SendCommand(HWND dialog, WORD id, HWND button) {
    // A disabled button blocks its command with a beep. A button of 0 does not, so Escape still
    // sends IDCANCEL in a dialog without a Cancel button.
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, id, MAKELONG(button, BN_CLICKED));
}

void Enter(HWND dialog, HWND focus, LONG code) {
    if (IsPushButton(code)) {
        SendCommand(dialog, GetWindowWord(focus, GWW_ID), focus);
        return;
    }
    DialogData *d = DialogDataOf(dialog);
    WORD id = d ? d->defaultId : IDOK;
    SendCommand(dialog, id, GetDlgItem(dialog, static_cast<SHORT>(id)));
}

bool HandleKey(HWND dialog, const MSG &msg) {
    HWND focus = FocusInside(dialog);
    // The key goes along with the query, so a control can answer differently for each key.
    // Returning false below lets IsDialogMessage dispatch the key to the control.
    LONG code = CodeOf(focus, msg.wParam);
    if (code & kDlgcWantAllKeys) return false;
    bool backward = false;
    switch (msg.wParam) {
        case VK_TAB: {
            if (code & kDlgcWantTab) return false;
            HWND target =
                CheckedRadioOfGroup(dialog, NextTabStop(dialog, focus, GetKeyState(VK_SHIFT) < 0));
            if (target) FocusDialogControl(target, true);
            return true;
        }
        case VK_LEFT:
        case VK_UP:
            backward = true;
            [[fallthrough]];
        case VK_RIGHT:
        case VK_DOWN: {
            if ((code & kDlgcWantArrows) || !focus) return false;
            HWND target = NextInGroup(dialog, focus, backward);
            // A group with a single usable control leads back to itself; the key is still used up,
            // so the control does not receive it.
            if (!target || target == focus) return true;
            FocusDialogControl(target, true);
            if (CodeOf(target) & kDlgcRadioButton) SendMessage(target, kBmClick, 0, 0);
            return true;
        }
        case VK_RETURN:
            Enter(dialog, focus, code);
            return true;
        case VK_ESCAPE:
            SendCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
            return true;
        default:
            return false;
    }
}

// ---- Mnemonics ----

// The static or button after 'from' (wrapping) whose '&' letter is ch.
HWND FindMnemonic(HWND dialog, char ch, HWND from) {
    const std::vector<HWND> &controls = Controls(dialog);
    int n = static_cast<int>(controls.size()), start = from ? IndexOf(controls, from) : -1;
    for (int step = 1; step <= n; ++step) {
        // The search starts after the focus and reaches the focused control last. With focus on 2
        // of 5 the order is 3, 4, 0, 1, 2, so repeated presses step through controls sharing a
        // letter; without a focus it starts at 0.
        HWND c = controls[((start < 0 ? -1 : start) + step) % n];
        const Window &w = Sys().windows.get(c);
        LONG code = CodeOf(c);
        if (!w.visible || !(code & (kDlgcStatic | kDlgcButton))) continue;
        if ((code & kDlgcStatic) && (w.style & kSsNoPrefix)) continue;
        if (ControlMnemonic(w.text) == ch) return c;
    }
    return 0;
}

void Activate(HWND dialog, HWND target) {
    LONG code = CodeOf(target);
    if (code & kDlgcButton) {
        // FindMnemonic does not skip disabled buttons, so the key is used up here without effect.
        if (!IsWindowEnabled(target)) return;
        // Push buttons are clicked without taking the focus; other buttons get it before the
        // click.
        if (!IsPushButton(code)) FocusDialogControl(target, false);
        SendMessage(target, kBmClick, 0, 0);
        return;
    }
    // A label gives the focus to the control after it.
    const std::vector<HWND> &controls = Controls(dialog);
    // The search does not wrap: a label with no usable control after it does nothing.
    for (int i = IndexOf(controls, target) + 1; i < static_cast<int>(controls.size()); ++i)
        if (CanTakeFocus(controls[i])) {
            FocusDialogControl(CheckedRadioOfGroup(dialog, controls[i]), true);
            return;
        }
}

bool HandleChar(HWND dialog, const MSG &msg, bool alt) {
    HWND focus = FocusInside(dialog);
    // A plain character belongs to a control that wants characters, such as a field being typed
    // in. With Alt held this test is skipped and the mnemonic comes first.
    if (!alt && (CodeOf(focus, msg.wParam) & (kDlgcWantChars | kDlgcWantAllKeys))) return false;
    // The typed character goes through ControlMnemonic as if it were a label, so both sides of the
    // comparison in FindMnemonic are treated alike.
    char ch = ControlMnemonic(std::string("&") + static_cast<char>(msg.wParam));
    HWND target = ch ? FindMnemonic(dialog, ch, focus) : 0;
    if (!target) {
        if (alt) MessageBeep(0);
        // An unmatched Alt character is used up after the beep; a plain one is passed on to its
        // window.
        return alt;
    }
    Activate(dialog, target);
    return true;
}

}  // namespace

bool CanTakeFocus(HWND h) {
    WindowManager &wm = Sys().windows;
    const Window *w = wm.find(h);
    if (!w || !w->visible || !wm.isEnabledChain(h)) return false;
    return !(CodeOf(h) & kDlgcStatic);
}

HWND NextTabStop(HWND dialog, HWND from, bool backward) {
    const std::vector<HWND> &controls = Controls(dialog);
    int n = static_cast<int>(controls.size());
    int start = IndexOf(controls, from);
    // Picks the start so that the first step lands on an end: forward from n - 1 wraps to 0,
    // backward from 0 wraps to n - 1.
    if (start < 0) start = backward ? 0 : n - 1;
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the added n: one step back
        // from 0 of 5 gives -1, then 4. Step n returns to the start, so a lone tab stop finds
        // itself.
        HWND c = controls[((start + (backward ? -step : step)) % n + n) % n];
        if ((StyleOf(c) & WS_TABSTOP) && CanTakeFocus(c)) return c;
    }
    return 0;
}

HWND NextInGroup(HWND dialog, HWND from, bool backward) {
    const std::vector<HWND> &controls = Controls(dialog);
    int i = IndexOf(controls, from);
    if (i < 0) return 0;
    int first, last;
    GroupOf(controls, i, &first, &last);
    int size = last - first + 1;
    for (int step = 1; step <= size; ++step) {
        // The same wrapping inside the group: for controls 3 to 5, one step back from 3 gives 3 +
        // 2 = 5.
        int k = first + (((i - first) + (backward ? -step : step)) % size + size) % size;
        if (CanTakeFocus(controls[k])) return controls[k];
    }
    return 0;
}

}  // namespace win

// ---- IsDialogMessage ----

BOOL IsDialogMessage(HWND dialog, MSG *msg) {
    using namespace win;
    WindowManager &wm = Sys().windows;
    if (!msg || !wm.find(dialog) || !msg->hwnd || !wm.isDescendant(dialog, msg->hwnd)) return FALSE;
    switch (msg->message) {
        case WM_KEYDOWN:
            // A key used here skips TranslateMessage, so a Tab that moved the focus does not also
            // arrive as a character.
            if (HandleKey(dialog, *msg)) return TRUE;
            break;
        case WM_CHAR:
            if (HandleChar(dialog, *msg, false)) return TRUE;
            break;
        case WM_SYSCHAR:
            if (HandleChar(dialog, *msg, true)) return TRUE;
            break;
        default:
            break;
    }
    // Messages not used for navigation are delivered here. TRUE therefore tells the caller's loop
    // not to dispatch the message again; after FALSE the caller has to do it.
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
