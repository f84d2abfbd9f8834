// The command dispatcher: every WM_COMMAND of the menu and the accelerators
// goes to the subsystem that owns its subject.
#include "frame/Commands.h"

#include "EditorState.h"
#include "blocks/Blocks.h"
#include "editing/Editing.h"
#include "files/FileCommands.h"
#include "frame/Frame.h"

namespace {

// Move and Duplicate are two commands each, run one after the other
// through the window procedure.
void RunComposed(HWND window, WORD first, WORD second) {
    SendMessage(window, WM_COMMAND, first, 0);
    SendMessage(window, WM_COMMAND, second, 0);
}

}  // namespace

WORD DoCommand(HWND window, WORD command) {
    switch (command) {
        case CMD_NEW:
            NewDocument(window);
            return 1;
        case CMD_OPEN:
            OpenDocument(window);
            return 1;
        case CMD_SAVE:
            // A document without a name is saved as one.
            if (lstrcmp(editor.fileName, NO_FILE_NAME) != 0) {
                SaveDocument();
                return 1;
            }
            [[fallthrough]];
        case CMD_SAVE_AS:
            SaveDocumentAs(window);
            return 1;
        case CMD_BLOCK_LOAD:
            BlockLoad(window);
            editor.modified = 1;
            return 1;
        case CMD_BLOCK_SAVE:
            BlockSave(window);
            return 1;
        // FIXME: Print, Cut, Copy, Paste, Find, Change, Goto Line, Edit
        // Settings and Colors join with their subsystems; until then they do
        // nothing.
        case CMD_PRINT:
        case CMD_COPY:
        case CMD_GOTO_LINE:
        case CMD_EDIT_SETTINGS:
        case CMD_COLORS:
            return 1;
        case CMD_CUT:
        case CMD_PASTE:
            editor.modified = 1;
            return 1;
        case CMD_EXIT:
            SendMessage(window, WM_CLOSE, 0, 0);
            return 1;
        case CMD_ABOUT:
            ShowAboutBox(editor.appInstance, window);
            return 1;
        case CMD_UNDO:
            return 1;
        case CMD_MOVE:
            RunComposed(window, CMD_CUT, CMD_PASTE);
            return 1;
        case CMD_DUPLICATE:
            RunComposed(window, CMD_COPY, CMD_PASTE);
            return 1;
        case CMD_DESELECT:
            ClearBlock();
            return 1;
        case CMD_FIND:
            editor.lastSearch = 1;
            return 1;
        case CMD_CHANGE:
            editor.lastSearch = 2;
            return 1;
        case CMD_NEXT:
            if (editor.lastSearch == 0) MessageBeep(0);
            return 1;
        case CMD_OVERWRITE:
            ToggleInsertMode(0);
            return 1;
        case CMD_AUTO_INDENT:
            ToggleAutoIndent(0);
            return 1;
        default:
            return 0;
    }
}
