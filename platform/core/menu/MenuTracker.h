// SPDX-License-Identifier: MIT
// Menu mode: a loop of its own, inside DefWindowProc, that takes the
// messages from the queue while a window's bar or system menu is
// selected. Keys and the mouse steer the menu; paints, timers and posted
// messages are dispatched as usual. Choosing an item ends the loop and
// then posts WM_COMMAND (WM_SYSCOMMAND for the system menu) with the
// item's id and lParam 0.
//
// Before the loop the window gets WM_INITMENU (the bar, or the system menu
// for a window without one); before each popup opens, WM_INITMENUPOPUP
// with the popup's handle in wParam, its position in the bar in the low
// word of lParam and 1 in the high word for the system menu.
#pragma once
#include "core/menu/MenuLook.h"
#include "core/menu/MenuSystem.h"
#include "win/types.h"

namespace win {

class MenuTracker {
public:
    explicit MenuTracker(HWND owner) : owner_(owner) {}

    // Runs menu mode from its first state: the title selected (kSystemTitle
    // for the system menu), its popup open or not, and the popup's first
    // item highlighted (the keyboard) or none (the mouse, with the button
    // held).
    void run(int title, bool openPopup, bool byMouse);

    // The steps the input makes.
    void selectTitle(int title, bool openPopup, bool highlightFirst);
    // -1 left, 1 right, round the ends; an open popup follows, and only
    // then is the system menu on the way (left of the first title).
    void moveTitle(int direction);
    void openPopup(bool highlightFirst);
    void closePopup();
    void highlight(int item);
    void moveHighlight(int direction);  // -1 up, 1 down, past separators, round the ends
    // Ends menu mode with the item's command; false (nothing happens) when
    // it cannot be chosen.
    bool choose(int item);
    void leave();  // ends menu mode without a command

    MenuMode &mode();
    HMENU popupOf(int title);
    // The titles' count in the bar.
    int titleCount();

private:
    bool begin();
    void end();
    // Where the popup of a title stands on the screen.
    void popupOrigin(int title, const PopupLayout &layout, int *x, int *y);

    HWND owner_;
    HWND previousCapture_ = 0;
};

// The open popup's layout and its place on the screen (empty when none is
// open); what the mouse input and the tests find items by.
PixelRect MenuPopupOnScreen();
PixelRect MenuPopupItemOnScreen(int item);

// The class of the popup windows; registered when it is missing.
extern const char kMenuPopupClass[];
void EnsureMenuPopupClass();

}  // namespace win
