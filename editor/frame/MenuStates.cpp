// SPDX-License-Identifier: MIT
// The states of the menu's items, brought up to date each time a popup
// opens (also before an accelerator of one of its items is translated).
#include "frame/Commands.h"

namespace {

WORD EnabledWhen(bool condition) {
    return condition ? MF_ENABLED : MF_GRAYED;
}
WORD CheckedWhen(bool condition) {
    return condition ? MF_CHECKED : MF_UNCHECKED;
}

}  // namespace

// Only the items of the popup that opens are asked after: the clipboard,
// say, only when the Edit menu opens.
void InitMenuPopup(HMENU menu, WORD, WORD systemMenu) {
    if (systemMenu) return;
    for (SHORT i = 0; i < kCommandCount; ++i) {
        const CommandEntry &command = kCommands[i];
        if (GetMenuState(menu, command.id, MF_BYCOMMAND) == 0xFFFF) continue;
        if (command.enabled) EnableMenuItem(menu, command.id, EnabledWhen(command.enabled()));
        if (command.checked) CheckMenuItem(menu, command.id, CheckedWhen(command.checked()));
    }
}
