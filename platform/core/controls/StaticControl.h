// SPDX-License-Identifier: MIT
// The predefined "static" class: text aligned left (SS_LEFT, wrapped at
// words), centred (SS_CENTER) or right (SS_RIGHT), an icon (SS_ICON: the
// text names the icon resource; the control takes the icon's size), and
// the empty user item (SS_USERITEM), which draws nothing and lets its
// parent draw through it. A static never takes the focus; its '&'
// mnemonic moves the focus to the next control of the dialog.
#pragma once
#include <string>

#include "core/draw/ControlChrome.h"
#include "core/window/WindowManager.h"

namespace win {

void RegisterStaticClass(WindowManager &wm);

// Names an SS_ICON static takes for the message box's own icons.
inline constexpr const char *kHandIconName = "#msgbox-hand";
inline constexpr const char *kQuestionIconName = "#msgbox-question";
inline constexpr const char *kExclamationIconName = "#msgbox-exclamation";
inline constexpr const char *kAsteriskIconName = "#msgbox-asterisk";
MessageIcon MessageIconNamed(const std::string &name);  // MessageIcon::None for others

}  // namespace win
