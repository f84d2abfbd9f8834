// SPDX-License-Identifier: MIT
// Menu mode's states and its loop. Contents: the loop; titles and popups;
// the highlight and choosing; where a popup stands.
#include "core/menu/MenuTracker.h"

#include <algorithm>

#include "core/System.h"
#include "core/menu/MenuBar.h"
#include "core/menu/MenuInput.h"
#include "win/win.h"

namespace win {

// The state lives in the system, not in the tracker, so that the popup's painting and
// MenuPopupOnScreen can read it without one.
MenuMode &MenuTracker::mode() {
    return Sys().menus.mode;
}

// ---- the loop

bool MenuTracker::begin() {
    System &sys = Sys();
    Window *w = sys.windows.find(owner_);
    // The mode is shared, so a second tracker would overwrite the first one's state; it is refused
    // before anything is changed.
    if (sys.menus.mode.active || !w || w->isChild() || !sys.windows.isShowing(owner_)) return false;
    MenuMode &m = mode();
    m = MenuMode();
    m.active = true;
    m.owner = owner_;
    sys.menus.altArmed = false;
    // The menu hears the mouse wherever it is, and no click activates its popups.
    previousCapture_ = sys.windows.capture();
    SetCapture(owner_);
    HMENU bar = GetMenu(owner_);
    // The program may change its menus while handling this, so it is sent before any title is
    // selected. It may also destroy the window; end then undoes the capture and the mode set
    // above.
    SendMessage(owner_, WM_INITMENU, bar ? bar : GetSystemMenu(owner_, FALSE), 0);
    if (IsWindow(owner_)) return true;
    end();
    return false;
}

void MenuTracker::end() {
    MenuMode &m = mode();
    // Has to come before the reset below, which would lose the popup window's handle.
    closePopup();
    ReleaseCapture();
    if (previousCapture_ && IsWindow(previousCapture_)) SetCapture(previousCapture_);
    m = MenuMode();
    Sys().menus.altArmed = false;
    InvalidateMenuBar(owner_);
}

void MenuTracker::run(int title, bool open, bool byMouse) {
    EnsureMenuPopupClass();
    if (!begin()) return;
    MenuMode &m = mode();
    m.buttonDown = byMouse;
    // Opened by key, the popup starts with its first item highlighted; opened by mouse, with none.
    selectTitle(title, open, !byMouse);
    while (!m.done && IsWindow(owner_)) {
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The program is ending: the loop that waits for WM_QUIT gets it.
            PostQuitMessage(static_cast<SHORT>(msg.wParam));
            break;
        }
        // Messages the menu does not use are dispatched as usual, so windows go on painting during
        // menu mode.
        if (!HandleMenuInput(*this, msg)) DispatchMessage(&msg);
    }
    // Copied now, because end resets the mode.
    WORD message = m.chosenMessage, id = m.chosenId;
    end();
    // Posted after end, so the program handles the command with menu mode over and the capture
    // given back.
    if (message && IsWindow(owner_)) PostMessage(owner_, message, id, 0);
}

// ---- titles and popups

HMENU MenuTracker::popupOf(int title) {
    if (title == kSystemTitle) return GetSystemMenu(owner_, FALSE);
    return GetSubMenu(GetMenu(owner_), static_cast<SHORT>(title));
}

int MenuTracker::titleCount() {
    const Menu *bar = Sys().menus.menus.find(GetMenu(owner_));
    return bar ? static_cast<int>(bar->items.size()) : 0;
}

void MenuTracker::selectTitle(int title, bool open, bool highlightFirst) {
    MenuMode &m = mode();
    // Both title and open state must match to skip the work. The same title with open false closes
    // its popup and keeps the title selected.
    if (m.title == title && (m.popupMenu != 0) == open) return;
    closePopup();
    if (m.title != title) {
        m.title = title;
        InvalidateMenuBar(owner_);
    }
    if (open) openPopup(highlightFirst);
}

void MenuTracker::moveTitle(int direction) {
    // With a popup open the system menu stands left of the first title;
    // without one it is left out, as nothing on the bar shows it selected.
    MenuMode &m = mode();
    std::vector<int> order;
    if (m.popupMenu || titleCount() == 0) order.push_back(kSystemTitle);
    for (int i = 0; i < titleCount(); ++i) order.push_back(i);
    auto it = std::find(order.begin(), order.end(), m.title);
    int at = it == order.end() ? 0 : static_cast<int>(it - order.begin());
    int n = static_cast<int>(order.size());
    // Adding n keeps the index from going negative. With three titles and a popup open, the order
    // is system, 0, 1, 2; moving right from title 2 gives (3 + 1 + 4) % 4 = 0, the system menu.
    selectTitle(order[(at + direction + n) % n], m.popupMenu != 0, true);
}

void MenuTracker::openPopup(bool highlightFirst) {
    MenuMode &m = mode();
    if (m.popupMenu) return;
    HMENU popup = popupOf(m.title);
    if (!popup) return;
    bool system = m.title == kSystemTitle;
    // Lets the program update the items first; the menu is looked up and measured only afterwards.
    // The handler may also have destroyed the window or the menu, or ended menu mode, hence the
    // checks that follow.
    SendMessage(owner_, WM_INITMENUPOPUP, popup, MAKELONG(system ? 0 : m.title, system ? 1 : 0));
    const Menu *menu = Sys().menus.menus.find(popup);
    if (!IsWindow(owner_) || m.done || !menu) return;
    PopupLayout layout = LayoutPopup(*menu);
    int x, y;
    popupOrigin(m.title, layout, &x, &y);
    m.popupMenu = popup;
    m.item = -1;
    // Relies on popupMenu being set already. The window does not exist yet, so nothing is
    // invalidated and its first painting shows the highlight.
    if (highlightFirst) moveHighlight(1);
    m.popupWindow = CreateWindow(kMenuPopupClass, "", WS_POPUP, static_cast<SHORT>(x),
                                 static_cast<SHORT>(y), static_cast<SHORT>(layout.width),
                                 static_cast<SHORT>(layout.height), owner_, 0, 0, nullptr);
    // Shown without being activated, so the owner stays the active window.
    if (m.popupWindow) ShowWindow(m.popupWindow, SW_SHOWNA);
}

void MenuTracker::closePopup() {
    MenuMode &m = mode();
    HWND window = m.popupWindow;
    // The state is cleared before the window is destroyed, so that code run by the destruction
    // finds no popup open.
    m.popupWindow = 0;
    m.popupMenu = 0;
    m.item = -1;
    // The owner's destruction takes its popups along; the handle may be gone.
    const Window *w = Sys().windows.find(window);
    // The class is compared so that a handle which now names some other kind of window does not
    // get that window destroyed.
    if (w && w->windowClass && w->windowClass->name == kMenuPopupClass) DestroyWindow(window);
}

// ---- the highlight and choosing

void MenuTracker::highlight(int item) {
    MenuMode &m = mode();
    if (m.item == item) return;
    m.item = item;
    if (m.popupWindow) InvalidateRect(m.popupWindow, nullptr, FALSE);
}

void MenuTracker::moveHighlight(int direction) {
    MenuMode &m = mode();
    const Menu *menu = Sys().menus.menus.find(m.popupMenu);
    if (!menu || menu->items.empty()) return;
    int n = static_cast<int>(menu->items.size());
    // With nothing highlighted, moving down starts at -1 and reaches item 0, moving up starts at n
    // and reaches n - 1.
    int i = m.item >= 0 ? m.item : (direction > 0 ? -1 : n);
    for (int k = 0; k < n; ++k) {
        i = (i + direction + n) % n;
        // Only separators are passed over; grayed items can be highlighted but choose refuses
        // them. At most n steps are taken, so a menu of separators alone leaves the highlight as
        // it was.
        if (!menu->items[i].separator()) {
            highlight(i);
            return;
        }
    }
}

// Only records the choice: run posts the message once its loop has ended. On false nothing is
// changed and the menu stays open.
bool MenuTracker::choose(int item) {
    MenuMode &m = mode();
    const Menu *menu = Sys().menus.menus.find(m.popupMenu);
    if (!menu || item < 0 || item >= static_cast<int>(menu->items.size())) return false;
    const MenuItem &it = menu->items[item];
    if (!it.choosable() || it.popup) return false;
    m.chosenMessage = m.title == kSystemTitle ? WM_SYSCOMMAND : WM_COMMAND;
    m.chosenId = it.id;
    m.done = true;
    return true;
}

void MenuTracker::leave() {
    // The loop in run sees this after the current message; the popup is closed there, by end.
    mode().done = true;
}

// ---- where a popup stands

void MenuTracker::popupOrigin(int title, const PopupLayout &layout, int *x, int *y) {
    // The title gives a wished position, which is then pushed back onto the screen. On a screen
    // 640 wide, a popup 130 wide under a title at 600 moves to 510; one wider than the screen
    // starts at 0.
    System &sys = Sys();
    const Window &w = sys.windows.get(owner_);
    PixelRect bar = MenuBarOnScreen(w);
    if (!bar.empty()) {
        // Just below the title, its top border on the bar's bottom rule; the
        // system menu at the bar's left edge.
        *x = bar.left;
        *y = bar.bottom - 1;
        std::vector<PixelRect> titles = MenuTitlesOnScreen(w);
        if (title >= 0 && title < static_cast<int>(titles.size())) *x = titles[title].left;
    } else {
        // Without a bar the popup opens at the corner of the client area.
        sys.windows.clientScreenOrigin(w, x, y);
    }
    // On the screen, whatever it takes.
    *x = std::max(0, std::min(*x, sys.screen.width() - layout.width));
    *y = std::max(0, std::min(*y, sys.screen.height() - layout.height));
}

PixelRect MenuPopupOnScreen() {
    System &sys = Sys();
    const Window *w = sys.windows.find(sys.menus.mode.popupWindow);
    return w ? w->rect : PixelRect{};
}

PixelRect MenuPopupItemOnScreen(int item) {
    System &sys = Sys();
    const Menu *menu = sys.menus.menus.find(sys.menus.mode.popupMenu);
    PixelRect popup = MenuPopupOnScreen();
    if (!menu || popup.empty()) return {};
    // Laid out anew from the current items, just as painting does, then shifted from the popup's
    // coordinates to the screen's.
    PopupLayout layout = LayoutPopup(*menu);
    if (item < 0 || item >= static_cast<int>(layout.items.size())) return {};
    return layout.items[item].offset(popup.left, popup.top);
}

}  // namespace win
