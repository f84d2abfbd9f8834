// SPDX-License-Identifier: MIT
// Push buttons, check boxes, radio buttons and group boxes.
//
// Sections: state and drawing; clicks and the mouse; the message handlers
// and the procedure.
#include "core/controls/ButtonControl.h"

#include "core/System.h"
#include "core/controls/ControlSupport.h"
#include "core/dialog/DialogManager.h"

namespace win {
namespace {

// ---- State and drawing ----

struct ButtonData : ControlData {
    // Zero is unchecked; any other value is drawn checked and given back unchanged by BM_GETCHECK.
    WORD check = 0;
    bool pressed = false;    // drawn pressed
    bool mouseDown = false;  // a mouse press is being followed (the button has the capture)
    // Set from the first Space key-down until its release or the loss of focus; a release without
    // it clicks nothing.
    bool spaceDown = false;
};

// OnCreate attaches this state on WM_CREATE, so the handlers that use it rely on that message
// having come first.
ButtonData &Data(HWND h) {
    return ControlStateOf<ButtonData>(h);
}
// The low four bits of the style hold the button's kind, the rest are flags: 0x50010003 gives 3,
// BS_AUTOCHECKBOX.
int Type(HWND h) {
    return static_cast<int>(Sys().windows.get(h).style & 0x0F);
}
bool IsPush(int type) {
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

void Redraw(HWND h) {
    InvalidateRect(h, nullptr, FALSE);
}

void Draw(HWND h, Canvas &c, const PixelRect &client) {
    const ButtonData &d = Data(h);
    ButtonLook look;
    look.label = ParseMnemonic(Sys().windows.get(h).text);
    look.enabled = ControlEnabled(h);
    look.focused = ControlFocused(h);
    look.pressed = d.pressed;
    look.checked = d.check != 0;
    look.background = ControlBackground(h);
    switch (Type(h)) {
        case BS_DEFPUSHBUTTON:
            look.isDefault = true;
            DrawPushButton(c, client, look);
            break;
        case BS_PUSHBUTTON:
            DrawPushButton(c, client, look);
            break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            DrawCheckBox(c, client, look);
            break;
        case BS_RADIOBUTTON:
            DrawRadioButton(c, client, look);
            break;
        // BS_GROUPBOX lands here, and so does any kind not named above.
        default:
            DrawGroupBox(c, client, look);
            break;
    }
}

// ---- Clicks and the mouse ----

void Click(HWND h) {
    // Only this kind flips its own check, and it does so before the parent is told, so a parent
    // that asks with BM_GETCHECK while handling the click reads the new value. The other kinds
    // just notify.
    if (Type(h) == BS_AUTOCHECKBOX) {
        Data(h).check = Data(h).check ? 0 : 1;
        Redraw(h);
    }
    NotifyParent(h, BN_CLICKED);
}

void SetPressed(HWND h, bool pressed) {
    ButtonData &d = Data(h);
    // Mouse moves call this again and again during a press; only a real change causes a repaint.
    if (d.pressed == pressed) return;
    d.pressed = pressed;
    Redraw(h);
}

LONG DialogCode(HWND h) {
    switch (Type(h)) {
        case BS_DEFPUSHBUTTON:
            return kDlgcButton | kDlgcDefPushButton;
        case BS_PUSHBUTTON:
            return kDlgcButton | kDlgcUndefPushButton;
        case BS_RADIOBUTTON:
            return kDlgcButton | kDlgcRadioButton;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            return kDlgcButton;
        default:
            return kDlgcStatic;
    }
}

LONG Mouse(HWND h, WORD message, LPARAM lParam) {
    ButtonData &d = Data(h);
    if (Type(h) == BS_GROUPBOX) return 0;
    // The coordinates are signed: with the mouse captured the pointer can be left of or above the
    // button, and a low word of 0xFFFB must read as -5, not 65531.
    int x = static_cast<SHORT>(LOWORD(lParam)), y = static_cast<SHORT>(HIWORD(lParam));
    bool inside = Sys().windows.clientRect(Sys().windows.get(h)).contains(x, y);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // SetFocus sends messages whose handlers may destroy this button, so the handle is
            // checked again before the capture is taken or d is written.
            if (GetFocus() != h) SetFocus(h);
            if (!IsWindow(h)) return 0;
            SetCapture(h);
            d.mouseDown = true;
            SetPressed(h, true);
            return 0;
        case WM_MOUSEMOVE:
            // Dragging off the button lifts it and dragging back presses it again, while the press
            // itself goes on until the button is released.
            if (d.mouseDown) SetPressed(h, inside);
            return 0;
        case WM_LBUTTONUP: {
            if (!d.mouseDown) return 0;
            d.mouseDown = false;
            ReleaseCapture();
            // Worked out before SetPressed clears d.pressed, which it depends on. Click comes last
            // because the parent's handler may destroy the button, after which d must not be used.
            bool clicked = d.pressed && inside;
            SetPressed(h, false);
            if (clicked) Click(h);
            return 0;
        }
        default:
            return 0;
    }
}

// ---- Message handlers and the procedure ----

void OnCreate(HWND h) {
    Sys().windows.get(h).control = std::make_unique<ButtonData>();
}

// Space presses the button while it is held and clicks it on release.
void OnKeyDown(HWND h, WPARAM vk) {
    ButtonData &d = Data(h);
    // A held key repeats WM_KEYDOWN; the spaceDown test lets only the first one through.
    if (vk != VK_SPACE || Type(h) == BS_GROUPBOX || d.spaceDown) return;
    d.spaceDown = true;
    SetPressed(h, true);
}

void OnKeyUp(HWND h, WPARAM vk) {
    ButtonData &d = Data(h);
    if (vk != VK_SPACE || !d.spaceDown) return;
    // The state is settled before Click, as the parent's handler may run for long or destroy the
    // button.
    d.spaceDown = false;
    SetPressed(h, false);
    Click(h);
}

void OnSetFocus(HWND h) {
    Redraw(h);
    DialogControlFocused(h);
}

// A press under way with the mouse stays drawn pressed.
void OnKillFocus(HWND h) {
    // Losing the focus cancels a Space press: the later key-up finds spaceDown false and sends no
    // click.
    Data(h).spaceDown = false;
    if (!Data(h).mouseDown) SetPressed(h, false);
    Redraw(h);
}

// Push buttons have no check.
void SetCheck(HWND h, WPARAM check) {
    // Setting the check this way sends the parent nothing, unlike a click, so an owner can call it
    // from its own WM_COMMAND handler without being notified again.
    if (IsPush(Type(h)) || Data(h).check == check) return;
    Data(h).check = check;
    Redraw(h);
}

// Between BS_PUSHBUTTON and BS_DEFPUSHBUTTON; redraws when asked to.
void SetPushStyle(HWND h, WPARAM type, LPARAM redraw) {
    Window &w = Sys().windows.get(h);
    // Only the four kind bits are replaced: style 0x50010001 with type 0 becomes 0x50010000, and
    // the other flags stay.
    DWORD style = (w.style & ~0x0FUL) | (type & 0x0F);
    if (style != w.style && redraw) Redraw(h);
    w.style = style;
}

LONG OnSetText(HWND h, WPARAM wParam, LPARAM lParam) {
    // The default procedure handles the new text first; the redraw then makes Draw parse the label
    // afresh.
    LONG result = DefWindowProc(h, WM_SETTEXT, wParam, lParam);
    Redraw(h);
    return result;
}

LONG ButtonProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(h);
            return 0;
        case WM_PAINT:
        case WM_ERASEBKGND:
        case WM_ENABLE:
            return PaintControlMessage(h, message, Draw);
        case kWmGetDlgCode:
            return DialogCode(h);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            return Mouse(h, message, lParam);
        case WM_KEYDOWN:
            OnKeyDown(h, wParam);
            return 0;
        case WM_KEYUP:
            OnKeyUp(h, wParam);
            return 0;
        case WM_SETFOCUS:
            OnSetFocus(h);
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus(h);
            return 0;
        case BM_GETCHECK:
            return Data(h).check;
        case BM_SETCHECK:
            SetCheck(h, wParam);
            return 0;
        case kBmSetStyle:
            SetPushStyle(h, wParam, lParam);
            return 0;
        case kBmClick:
            Click(h);
            return 0;
        case WM_SETTEXT:
            return OnSetText(h, wParam, lParam);
        // Typed characters are dropped here, since Space is already handled through its key-down
        // and key-up.
        case WM_CHAR:
            return 0;
        default:
            return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterButtonClass(WindowManager &wm) {
    // The two redraw styles repaint the whole button when its size changes, not just the newly
    // exposed part.
    wm.registerBuiltIn("button", ButtonProc, CS_HREDRAW | CS_VREDRAW, kArrowCursor);
}

}  // namespace win
