// SPDX-License-Identifier: MIT
// The command dispatcher: every WM_COMMAND of the menu and the accelerators
// goes to the subsystem that owns its subject. The commands that change
// lines around the caret (Cut, Paste, Block Load; Move and Duplicate are
// made of them) end with the caret in view.
#include "frame/Commands.h"

#include "blocks/Blocks.h"
#include "editing/Editing.h"
#include "EditorState.h"
#include "files/FileCommands.h"
#include "print/Print.h"
#include "search/Search.h"
#include "settings/Settings.h"
#include "text/History.h"
#include "view/View.h"

namespace {

// Move and Duplicate are two commands each, run one after the other
// through the window procedure, and one step of the history.
void RunComposed(HWND window, WORD first, WORD second) {
    BeginEditStep(kStepCommand);
    SendMessage(window, WM_COMMAND, first, 0);
    SendMessage(window, WM_COMMAND, second, 0);
    EndEditStep();
}

// Find and Change: Next repeats this kind of search from now on, unless
// the dialog is cancelled, which leaves everything as it was.
void RunSearchCommand(SHORT kind, SHORT (*command)(void)) {
    SHORT previous = editor.lastSearch;
    editor.lastSearch = kind;
    BeginEditStep(kStepCommand);
    if (command() == kSearchCancelled) editor.lastSearch = previous;
    EndEditStep();
}

// Next after Change: the next match changed, as one step.
void ChangeOnce() {
    BeginEditStep(kStepCommand);
    ChangeNext();
    EndEditStep();
}

// Next: the last search again, from the caret, without a dialog.
void RepeatLastSearch() {
    if (editor.lastSearch == 1)
        FindNext();
    else if (editor.lastSearch == 2)
        ChangeOnce();
    else
        MessageBeep(0);
}

// The block commands act on the marked block; sent without one (the menu
// grays them then), they would read the ends of a block that is gone.
bool NeedsBlock(WORD command) {
    return command == CMD_CUT || command == CMD_COPY || command == CMD_MOVE ||
           command == CMD_DUPLICATE;
}

// A command that changes lines is one step of the history.
void RunEdit(HWND window, void (*command)(HWND)) {
    BeginEditStep(kStepCommand);
    command(window);
    EndEditStep();
    BringCaretIntoView();
}

}  // namespace

// Every command ends a run of typing.
WORD DoCommand(HWND window, WORD command) {
    if (NeedsBlock(command) && !editor.blockMarked) return 1;
    EndTypingRun();
    switch (command) {
        case CMD_NEW:
            NewDocument(window);
            return 1;
        case CMD_OPEN:
            OpenDocument(window);
            return 1;
        case CMD_SAVE:
            SaveCommand(window);
            return 1;
        case CMD_SAVE_AS:
            SaveDocumentAs(window);
            return 1;
        case CMD_BLOCK_LOAD:
            RunEdit(window, BlockLoad);
            return 1;
        case CMD_BLOCK_SAVE:
            BlockSave(window);
            return 1;
        case CMD_PRINT:
            PrintFile(window, editor.fileName);
            return 1;
        case CMD_EDIT_SETTINGS:
            SetupCommand();
            return 1;
        case CMD_COLORS:
            ColorCommand(window, editor.appInstance);
            return 1;
        case CMD_CUT:
            RunEdit(window, BlockCut);
            return 1;
        case CMD_COPY:
            ToClipboard(editor.blockFirst, editor.blockLast);
            return 1;
        case CMD_PASTE:
            RunEdit(window, BlockPaste);
            return 1;
        case CMD_EXIT:
            SendMessage(window, WM_CLOSE, 0, 0);
            return 1;
        case CMD_ABOUT:
            ShowAboutBox(editor.appInstance, window);
            return 1;
        case CMD_UNDO:
            UndoCommand();
            return 1;
        case CMD_REDO:
            RedoCommand();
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
        case CMD_SELECT_ALL:
            MarkAllLines();
            return 1;
        case CMD_FIND:
            RunSearchCommand(1, FindCommand);
            return 1;
        case CMD_CHANGE:
            RunSearchCommand(2, ChangeCommand);
            return 1;
        case CMD_NEXT:
            RepeatLastSearch();
            return 1;
        case CMD_GOTO_LINE:
            GotoCommand();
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
