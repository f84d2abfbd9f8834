// SPDX-License-Identifier: MIT
// Keys and the mouse for menus. Contents: entering menu mode from
// DefWindowProc; keys inside menu mode; the mouse inside menu mode.
#include "core/menu/MenuInput.h"

#include "core/System.h"
#include "core/menu/MenuBar.h"
#include "core/strings/AnsiCase.h"
#include "win/win.h"

namespace win {
namespace {

// Turns keyboard and mouse messages into menu actions, in two stages. Outside menu mode,
// DefMenuMessage watches for a lone Alt, Alt with a character, Alt+F4 and presses on the bar, and
// starts a MenuTracker where one is called for. Inside menu mode, HandleMenuInput sorts each
// message to KeyDown, Character or Mouse, which drive the tracker and its MenuMode. Each stage has
// its own altArmed flag, set by a fresh Alt press and cleared by other keys, so that releasing Alt
// counts only when it was pressed alone.
const LPARAM kAltDown = 1L << 29;
// Set when the key was already down before the message, which tells an auto-repeat from a first
// press.
const LPARAM kWasDown = 1L << 30;

// The position of the first item whose mnemonic is the character, or -1.
int FindMnemonic(const Menu *menu, WPARAM ch) {
    if (!menu) return -1;
    // Only the typed character is folded, so the match relies on MnemonicOf giving upper case.
    uint8_t wanted = AnsiCase::Upper(static_cast<uint8_t>(ch));
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (!menu->items[i].separator() && MnemonicOf(menu->items[i].text) == wanted)
            return static_cast<int>(i);
    return -1;
}

// ---- entering menu mode from DefWindowProc

void CloseByKeyboard(HWND h) {
    WORD state = GetMenuState(GetSystemMenu(h, FALSE), SC_CLOSE, MF_BYCOMMAND);
    // 0xFFFF means there is no such item, yet it has the grayed and disabled bits set too, so it
    // must be ruled out before they are tested.
    if (state != 0xFFFF && (state & (MF_GRAYED | MF_DISABLED))) return;
    // Posted rather than sent, so the key message is finished before the window handles the close.
    PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void SystemChar(HWND h, const Window &w, WPARAM ch) {
    if (ch == ' ') {
        MenuTracker(h).run(kSystemTitle, true, false);
        return;
    }
    // Control codes, such as 0x0D from Enter, are dropped without the beep an unmatched letter
    // gets.
    if (ch < 0x20) return;
    // A window without a menu gives -1 here as well, and so beeps.
    int title = FindMnemonic(Sys().menus.menus.find(w.menu), ch);
    if (title < 0) {
        MessageBeep(0);
        return;
    }
    MenuTracker(h).run(title, true, false);
}

void PressOnBar(HWND h, const Window &w, LPARAM lParam) {
    // The casts keep the sign, since a screen coordinate may be negative: 0xFFF6 is -10, not
    // 65526.
    int x = static_cast<SHORT>(LOWORD(lParam)), y = static_cast<SHORT>(HIWORD(lParam));
    std::vector<PixelRect> titles = MenuTitlesOnScreen(w);
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i].contains(x, y)) {
            MenuTracker(h).run(static_cast<int>(i), true, true);
            return;
        }
}

// ---- keys inside menu mode

void KeyDown(MenuTracker &t, MSG &msg) {
    MenuMode &m = t.mode();
    if (msg.wParam == VK_MENU) {
        // An auto-repeat of an Alt held since before menu mode does not arm the flag, so letting
        // go of that Alt does not leave the menu.
        if (!(msg.lParam & kWasDown)) m.altArmed = true;
        return;
    }
    m.altArmed = false;
    // Read once before any call below, as those calls may open or close the popup.
    bool open = m.popupMenu != 0;
    switch (msg.wParam) {
        case VK_LEFT:
            t.moveTitle(-1);
            break;
        case VK_RIGHT:
            t.moveTitle(1);
            break;
        case VK_UP:
            // Up on a closed popup opens it and then moves the highlight, while Down on a closed
            // one only opens it.
            if (!open) t.openPopup(false);
            t.moveHighlight(-1);
            break;
        case VK_DOWN:
            if (open)
                t.moveHighlight(1);
            else
                t.openPopup(true);
            break;
        case VK_RETURN:
            if (open)
                t.choose(m.item);
            else
                t.openPopup(true);
            break;
        case VK_ESCAPE:
            // The system menu has no title on the bar to fall back to.
            if (open && m.title != kSystemTitle)
                t.closePopup();
            else
                t.leave();
            break;
        default:
            // Queues a WM_CHAR or WM_SYSCHAR, which HandleMenuInput then gives to Character.
            TranslateMessage(&msg);
            break;  // a mnemonic comes as its character
    }
}

void Character(MenuTracker &t, WPARAM ch, bool system) {
    MenuMode &m = t.mode();
    // Only Alt+Space picks the system menu; a plain space goes on and is looked up as a mnemonic.
    if (ch == ' ' && system) {
        t.selectTitle(kSystemTitle, true, true);
        return;
    }
    if (ch < 0x20) return;
    // With a popup open, a character is matched against its items alone and never falls back to
    // the bar's titles.
    if (m.popupMenu) {
        int item = FindMnemonic(Sys().menus.menus.find(m.popupMenu), ch);
        if (item < 0)
            MessageBeep(0);
        else if (!t.choose(item))
            t.highlight(item);  // a grayed item is only shown
        return;
    }
    int title = FindMnemonic(Sys().menus.menus.find(GetMenu(m.owner)), ch);
    if (title < 0)
        MessageBeep(0);
    else
        t.selectTitle(title, true, true);
}

// ---- the mouse inside menu mode

struct Hit {
    // HitTest tells Bar, the strip beside the titles, from Outside, but Mouse treats the two
    // alike.
    enum class Kind { Outside, Title, Bar, Popup } kind = Kind::Outside;
    int index = -1;  // the title, or the popup's item (-1: a separator or the border)
};

bool ScreenPoint(const MSG &msg, bool nonClient, int *x, int *y) {
    *x = static_cast<SHORT>(LOWORD(msg.lParam));
    *y = static_cast<SHORT>(HIWORD(msg.lParam));
    // Non-client messages already carry screen coordinates. Client ones are relative to their
    // window: (10, 5) with the client origin at (100, 80) becomes (110, 85).
    if (nonClient) return true;
    const Window *w = Sys().windows.find(msg.hwnd);
    // The window is gone, so the point cannot be placed and Mouse ignores the message.
    if (!w) return false;
    int cx, cy;
    Sys().windows.clientScreenOrigin(*w, &cx, &cy);
    *x += cx;
    *y += cy;
    return true;
}

Hit HitTest(const MenuMode &m, int x, int y) {
    Hit hit;
    PixelRect popup = MenuPopupOnScreen();
    // Tested before the bar because the popup lies on top of whatever it covers.
    if (popup.contains(x, y)) {
        hit.kind = Hit::Kind::Popup;
        const Menu *menu = Sys().menus.menus.find(m.popupMenu);
        hit.index = menu ? PopupItemAt(LayoutPopup(*menu), x - popup.left, y - popup.top) : -1;
        // A missing menu has given -1 above, so the index test also guards the use of menu.
        if (hit.index >= 0 && menu->items[hit.index].separator()) hit.index = -1;
        return hit;
    }
    const Window &owner = Sys().windows.get(m.owner);
    std::vector<PixelRect> titles = MenuTitlesOnScreen(owner);
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i].contains(x, y)) {
            hit.kind = Hit::Kind::Title;
            hit.index = static_cast<int>(i);
            return hit;
        }
    if (MenuBarOnScreen(owner).contains(x, y)) hit.kind = Hit::Kind::Bar;
    return hit;
}

void Mouse(MenuTracker &t, const MSG &msg, bool nonClient) {
    MenuMode &m = t.mode();
    int x, y;
    if (!ScreenPoint(msg, nonClient, &x, &y)) return;
    Hit hit = HitTest(m, x, y);
    switch (msg.message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            // Remembered so that later moves count as a drag and the release can tell that its
            // press was seen here.
            m.buttonDown = true;
            if (hit.kind == Hit::Kind::Popup) t.highlight(hit.index);
            // A press on the open popup's own title closes it, as does a
            // press anywhere else.
            else if (hit.kind == Hit::Kind::Title && !(hit.index == m.title && m.popupMenu))
                t.selectTitle(hit.index, true, false);
            else
                t.leave();
            break;
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            // Items follow the pointer with or without the button. Another title is selected only
            // when a popup is open or the button is held, so after a lone Alt mere hovering
            // changes nothing. Dragging off the menu clears the highlight.
            if (hit.kind == Hit::Kind::Popup)
                t.highlight(hit.index);
            else if (hit.kind == Hit::Kind::Title && hit.index != m.title &&
                     (m.popupMenu || m.buttonDown))
                t.selectTitle(hit.index, true, false);
            else if (hit.kind != Hit::Kind::Title && m.buttonDown)
                t.highlight(-1);
            break;
        default: {  // the button goes up
            // Saved before it is cleared: a release outside the popup and titles leaves the menu
            // only if the press was seen too. A release on a title does nothing, so a click leaves
            // its popup open.
            bool wasDown = m.buttonDown;
            m.buttonDown = false;
            if (hit.kind == Hit::Kind::Popup)
                t.choose(hit.index);
            else if (hit.kind != Hit::Kind::Title && wasDown)
                t.leave();
            break;
        }
    }
}

}  // namespace

LONG DefMenuMessage(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    System &sys = Sys();
    Window *w = sys.windows.find(h);
    if (!w) return 0;
    if (w->isChild()) {
        if (message == WM_NCLBUTTONDOWN) return 0;
        // Sent through the parent's window procedure, so each ancestor may handle the message
        // before a top-level window acts on it here.
        return SendMessage(w->parent, message, wParam, lParam);
    }
    switch (message) {
        case WM_SYSKEYDOWN:
            if (wParam == VK_MENU) {
                if (!(lParam & kWasDown)) sys.menus.altArmed = true;
                return 0;
            }
            // Any other key pressed with Alt down means that releasing Alt must not select the
            // bar; TranslateAccelerator clears the flag for the same reason.
            sys.menus.altArmed = false;
            if (wParam == VK_F4 && (lParam & kAltDown)) CloseByKeyboard(h);
            return 0;
        case WM_SYSKEYUP:
            if (wParam == VK_MENU && sys.menus.altArmed) {
                sys.menus.altArmed = false;
                // A bar without titles has nothing to select, so menu mode is not entered.
                if (MenuTracker(h).titleCount() > 0) MenuTracker(h).run(0, false, false);
            }
            return 0;
        case WM_SYSCHAR:
            sys.menus.altArmed = false;
            SystemChar(h, *w, wParam);
            return 0;
        case WM_NCLBUTTONDOWN:
            // wParam is the hit-test code; presses on other non-client parts are not for the menu.
            if (wParam == HTMENU) PressOnBar(h, *w, lParam);
            return 0;
        default:
            return 0;
    }
}

bool HandleMenuInput(MenuTracker &t, MSG &msg) {
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            KeyDown(t, msg);
            return true;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Alt pressed and released alone leaves menu mode. Other key releases are swallowed
            // with no effect.
            if (msg.wParam == VK_MENU && t.mode().altArmed) t.leave();
            return true;
        case WM_CHAR:
        case WM_SYSCHAR:
            Character(t, msg.wParam, msg.message == WM_SYSCHAR);
            return true;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            Mouse(t, msg, false);
            return true;
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCLBUTTONDBLCLK:
            Mouse(t, msg, true);
            return true;
        default:
            // Tells the caller that the message is not menu input and was left untouched.
            return false;
    }
}

}  // namespace win
