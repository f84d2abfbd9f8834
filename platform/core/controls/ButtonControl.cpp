#include "core/controls/ButtonControl.h"

#include "core/System.h"
#include "core/controls/ControlSupport.h"
#include "core/dialog/DialogManager.h"
#include "core/paint/ClientPainting.h"

namespace win {
namespace {

struct ButtonData : ControlData {
    WORD check = 0;
    bool pressed = false;    // drawn pressed
    bool mouseDown = false;  // a mouse press is being followed (the button has the capture)
    bool spaceDown = false;
};

ButtonData &Data(HWND h) {
    return static_cast<ButtonData &>(*Sys().windows.get(h).control);
}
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
        default:
            DrawGroupBox(c, client, look);
            break;
    }
}

void Click(HWND h) {
    if (Type(h) == BS_AUTOCHECKBOX) {
        Data(h).check = Data(h).check ? 0 : 1;
        Redraw(h);
    }
    NotifyParent(h, BN_CLICKED);
}

void SetPressed(HWND h, bool pressed) {
    ButtonData &d = Data(h);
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
    int x = static_cast<SHORT>(LOWORD(lParam)), y = static_cast<SHORT>(HIWORD(lParam));
    bool inside = Sys().windows.clientRect(Sys().windows.get(h)).contains(x, y);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (GetFocus() != h) SetFocus(h);
            if (!IsWindow(h)) return 0;
            SetCapture(h);
            d.mouseDown = true;
            SetPressed(h, true);
            return 0;
        case WM_MOUSEMOVE:
            if (d.mouseDown) SetPressed(h, inside);
            return 0;
        case WM_LBUTTONUP: {
            if (!d.mouseDown) return 0;
            d.mouseDown = false;
            ReleaseCapture();
            bool clicked = d.pressed && inside;
            SetPressed(h, false);
            if (clicked) Click(h);
            return 0;
        }
        default:
            return 0;
    }
}

LONG ButtonProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            Sys().windows.get(h).control = std::make_unique<ButtonData>();
            return 0;
        case WM_PAINT:
            PaintClientArea(h, [h](Canvas &c, const PixelRect &client) { Draw(h, c, client); });
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the painting covers the whole control
        case kWmGetDlgCode:
            return DialogCode(h);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            return Mouse(h, message, lParam);
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && Type(h) != BS_GROUPBOX && !Data(h).spaceDown) {
                Data(h).spaceDown = true;
                SetPressed(h, true);
            }
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE && Data(h).spaceDown) {
                Data(h).spaceDown = false;
                SetPressed(h, false);
                Click(h);
            }
            return 0;
        case WM_SETFOCUS:
            Redraw(h);
            DialogControlFocused(h);
            return 0;
        case WM_KILLFOCUS:
            Data(h).spaceDown = false;
            if (!Data(h).mouseDown) SetPressed(h, false);
            Redraw(h);
            return 0;
        case BM_GETCHECK:
            return Data(h).check;
        case BM_SETCHECK:
            if (!IsPush(Type(h)) && Data(h).check != wParam) {
                Data(h).check = wParam;
                Redraw(h);
            }
            return 0;
        case kBmSetStyle: {
            Window &w = Sys().windows.get(h);
            DWORD style = (w.style & ~0x0FUL) | (wParam & 0x0F);
            if (style != w.style && lParam) Redraw(h);
            w.style = style;
            return 0;
        }
        case kBmClick:
            Click(h);
            return 0;
        case WM_SETTEXT: {
            LONG result = DefWindowProc(h, message, wParam, lParam);
            Redraw(h);
            return result;
        }
        case WM_ENABLE:
            Redraw(h);
            return 0;
        case WM_CHAR:
            return 0;
        default:
            return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterButtonClass(WindowManager &wm) {
    wm.registerBuiltIn("button", ButtonProc, CS_HREDRAW | CS_VREDRAW, kArrowCursor);
}

}  // namespace win
