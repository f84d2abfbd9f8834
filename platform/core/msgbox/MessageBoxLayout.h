// SPDX-License-Identifier: MIT
// The dialog template of a message box: its icon, its text wrapped at a
// readable width, and a row of buttons, laid out in dialog units.
#pragma once
#include <string>
#include <vector>

#include "core/resources/Resources.h"

namespace win {

struct MessageBoxButton {
    WORD id;
    const char *text;
};

// The buttons of an MB_ type, left to right.
std::vector<MessageBoxButton> MessageBoxButtons(WORD type);

// Ids of the controls besides the buttons.
enum : SHORT { kMessageBoxTextId = -1, kMessageBoxIconId = -2 };
// Lines longer than this many characters are wrapped between words.
enum { kMessageBoxColumns = 48 };

// The template; *defaultId is the id of the default button (MB_DEFBUTTON2
// and MB_DEFBUTTON3 choose the second and third, when there are that many).
// A box taller than a screen of this many pixels (0: none) wraps its text
// wider, and then leaves out lines from its middle.
DialogTemplate MessageBoxTemplate(const std::string &text, const std::string &caption, WORD type,
                                  WORD *defaultId, int screenWidth = 0, int screenHeight = 0);

}  // namespace win
