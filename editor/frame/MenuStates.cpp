// SPDX-License-Identifier: MIT
// The states of the menu's items, brought up to date each time a popup
// opens (also before an accelerator of one of its items is translated).
#include <initializer_list>

#include "EditorState.h"
#include "frame/Commands.h"
#include "text/History.h"

namespace {

WORD EnabledWhen(bool condition) {
    return condition ? MF_ENABLED : MF_GRAYED;
}
WORD CheckedWhen(bool condition) {
    return condition ? MF_CHECKED : MF_UNCHECKED;
}

}  // namespace

void InitMenuPopup(HMENU menu, WORD position, WORD systemMenu) {
    if (systemMenu) return;
    bool block = editor.blockMarked != 0;
    switch (position) {
        case 0:
            EnableMenuItem(menu, CMD_BLOCK_SAVE, EnabledWhen(block));
            break;
        case 1:
            EnableMenuItem(menu, CMD_PASTE, EnabledWhen(IsClipboardFormatAvailable(CF_TEXT)));
            for (WORD command : {CMD_CUT, CMD_COPY, CMD_MOVE, CMD_DUPLICATE, CMD_DESELECT})
                EnableMenuItem(menu, command, EnabledWhen(block));
            EnableMenuItem(menu, CMD_UNDO, EnabledWhen(CanUndo()));
            EnableMenuItem(menu, CMD_REDO, EnabledWhen(CanRedo()));
            break;
        case 3:
            CheckMenuItem(menu, CMD_OVERWRITE, CheckedWhen(editor.insertMode == 0));
            CheckMenuItem(menu, CMD_AUTO_INDENT, CheckedWhen(editor.autoIndent != 0));
            break;
        default:
            break;
    }
}
