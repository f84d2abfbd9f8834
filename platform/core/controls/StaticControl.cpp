// SPDX-License-Identifier: MIT
#include "core/controls/StaticControl.h"

#include "core/System.h"
#include "core/controls/ControlSupport.h"
#include "core/resources/Resources.h"
#include "core/text/SystemFont.h"

namespace win {
namespace {

// Paints and sizes static controls, choosing between icon, see-through and text behaviour by the
// low four bits of the style. StaticProc hands paint, erase and enable messages to
// PaintControlMessage with Draw as the painter, and handles creation and text changes itself. For
// an icon static the window text is the icon's name, so both of those events also resize the
// window through TakeIconSize. Sizing and drawing both try MessageIconNamed before the resources,
// so a message box name wins over a resource of the same name.
int Kind(const Window &w) {
    return static_cast<int>(w.style & 0x0F);
}

// The icon a static shows: one of the message box's, or a resource.
void IconSize(const std::string &name, int *width, int *height) {
    *width = *height = 0;
    if (MessageIconNamed(name) != MessageIcon::None) {
        *width = *height = kMessageIconSize;
    } else if (const IconTemplate *icon = FindIconTemplate(name)) {
        *width = icon->width;
        *height = icon->height;
    }
}

void TakeIconSize(HWND h) {
    Window &w = Sys().windows.get(h);
    int width, height;
    IconSize(w.text, &width, &height);
    // A name that matches no icon gives width 0; the control then keeps its present size instead
    // of shrinking to nothing.
    if (width > 0) MoveWindow(h, w.rect.left, w.rect.top, width, height, FALSE);
}

void Draw(HWND h, Canvas &c, const PixelRect &client) {
    const Window &w = Sys().windows.get(h);
    uint32_t background = ControlBackground(h);
    switch (Kind(w)) {
        case SS_ICON: {
            c.fill(client, background);
            MessageIcon system = MessageIconNamed(w.text);
            if (system != MessageIcon::None)
                DrawMessageIcon(c, 0, 0, system);
            else if (const IconTemplate *icon = FindIconTemplate(w.text))
                DrawIcon(c, 0, 0, *icon);
            return;
        }
        case SS_USERITEM:
            return;
        default: {
            TextAlign align = Kind(w) == SS_CENTER  ? TextAlign::Center
                              : Kind(w) == SS_RIGHT ? TextAlign::Right
                                                    : TextAlign::Left;
            // Integer division counts whole cells: a client area 100 pixels wide with 8-pixel
            // cells wraps at 12 columns, not 12.5.
            int columns = client.width() / SystemFont::Get().cellWidth();
            bool prefixes = !(w.style & kSsNoPrefix);
            DrawTextLines(c, client, WrapText(w.text, columns, prefixes), align,
                          TextPixel(ControlEnabled(h)), background);
            return;
        }
    }
}

LONG StaticProc(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            Window &w = Sys().windows.get(h);
            if (Kind(w) == SS_USERITEM) w.paintThrough = true;
            if (Kind(w) == SS_ICON) TakeIconSize(h);
            return 0;
        }
        case WM_PAINT:
        case WM_ERASEBKGND:
        case WM_ENABLE:
            return PaintControlMessage(h, message, Draw);
        case WM_SETTEXT: {
            // The default handling comes first because it stores the new text, and TakeIconSize
            // looks the icon up by that text. In the other order the control would take the size
            // of the old icon.
            LONG result = DefWindowProc(h, message, wParam, lParam);
            if (Kind(Sys().windows.get(h)) == SS_ICON) TakeIconSize(h);
            InvalidateRect(h, nullptr, FALSE);
            return result;
        }
        case kWmGetDlgCode:
            return kDlgcStatic;
        default:
            return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

MessageIcon MessageIconNamed(const std::string &name) {
    if (name == kHandIconName) return MessageIcon::Hand;
    if (name == kQuestionIconName) return MessageIcon::Question;
    if (name == kExclamationIconName) return MessageIcon::Exclamation;
    if (name == kAsteriskIconName) return MessageIcon::Asterisk;
    return MessageIcon::None;
}

void RegisterStaticClass(WindowManager &wm) {
    wm.registerBuiltIn("static", StaticProc, CS_HREDRAW | CS_VREDRAW, kArrowCursor);
}

}  // namespace win
