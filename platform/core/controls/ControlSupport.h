// SPDX-License-Identifier: MIT
// What the control classes share: the dialog-code query through which a
// dialog learns which keys a control wants, the layer's internal control
// messages, notifications to the parent, painting through the canvas, and
// the '&' mnemonics and word wrapping of control texts.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Invariant.h"
#include "core/System.h"
#include "core/draw/ControlChrome.h"
#include "win/win.h"

namespace win {

// The query a dialog sends a control before it handles a key for it
// (wParam: the virtual key, 0 when asked in general). The answer is a set
// of kDlgc flags.
enum : WORD { kWmGetDlgCode = 0x0087 };
enum : LONG {
    kDlgcWantArrows = 0x0001,  // the arrow keys move inside the control
    kDlgcWantTab = 0x0002,
    kDlgcWantAllKeys = 0x0004,      // also Enter and Escape
    kDlgcHasSetSel = 0x0008,        // takes EM_SETSEL: its text is selected when tabbed to
    kDlgcDefPushButton = 0x0010,    // a push button that now looks default
    kDlgcUndefPushButton = 0x0020,  // a push button that does not
    kDlgcRadioButton = 0x0040,
    kDlgcWantChars = 0x0080,  // characters are typed into it, not mnemonics
    kDlgcStatic = 0x0100,
    kDlgcButton = 0x2000,
};

// Button messages beyond the interface's BM_GETCHECK and BM_SETCHECK:
// kBmSetStyle changes a push button between BS_PUSHBUTTON and
// BS_DEFPUSHBUTTON (the dialog moves the default look with the focus);
// lParam nonzero redraws it. kBmClick presses and releases it.
enum : WORD { kBmSetStyle = WM_USER + 4, kBmClick = WM_USER + 0x63 };
// A static whose '&' is a plain character (a message box's text).
enum : DWORD { kSsNoPrefix = 0x80 };

// The state a control class keeps for each of its windows, made at
// WM_CREATE. A window of the class without it is a broken invariant; a
// release build then works on a fresh state that is thrown away.
template <class State>
State &ControlStateOf(HWND control) {
    Window *w = Sys().windows.find(control);
    State *state = w ? dynamic_cast<State *>(w->control.get()) : nullptr;
    if (CORE_CHECK(state)) return *state;
    static State detached;
    detached = State();
    return detached;
}

// A control's look, drawn over its whole client area.
using ControlDrawing = void (*)(HWND control, Canvas &canvas, const PixelRect &client);
// The painting messages every control answers alike: WM_PAINT draws the
// control, WM_ERASEBKGND erases nothing (the drawing covers it all) and
// WM_ENABLE redraws it (its look follows the state).
LONG PaintControlMessage(HWND control, WORD message, ControlDrawing draw);

// WM_COMMAND to the control's parent: its id in wParam, MAKELONG(handle,
// code) in lParam.
void NotifyParent(HWND control, WORD code);

// The colour a control's surroundings have: its parent's class background
// (a dialog's is the window colour), as a pixel.
uint32_t ControlBackground(HWND control);
uint32_t TextPixel(bool enabled);

// A control's enabled state and whether it holds the focus.
bool ControlEnabled(HWND control);
bool ControlFocused(HWND control);

// "&Open" shows "Open" with the 'O' underlined; "&&" is a plain '&'.
TextLine ParseMnemonic(const std::string &raw);
// The mnemonic letter of a text in lower case (Windows-1252), or 0.
char ControlMnemonic(const std::string &raw);
// The text's lines broken at line ends and, where a line is wider than
// maxColumns, between words (a word wider than the line is cut). Each line
// keeps its mnemonic underline; without prefixes '&' is a plain character.
std::vector<TextLine> WrapText(const std::string &raw, int maxColumns, bool prefixes = true);

}  // namespace win
