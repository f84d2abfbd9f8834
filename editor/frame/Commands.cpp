// SPDX-License-Identifier: MIT
// The table of the commands and their dispatcher: every WM_COMMAND of the
// menu and the accelerators goes to the subsystem that owns its subject,
// through the command's handler in kCommands. The commands that change
// lines around the caret (Cut, Paste, Block Load; Move and Duplicate are
// made of them) end with the caret in view.
#include "frame/Commands.h"

#include "EditorState.h"
#include "blocks/Blocks.h"
#include "editing/Editing.h"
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
void RunSearchCommand(LastSearch kind, SHORT (*command)(void)) {
    LastSearch previous = editor.search.lastSearch;
    editor.search.lastSearch = kind;
    BeginEditStep(kStepCommand);
    if (command() == kSearchCancelled) editor.search.lastSearch = previous;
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
    if (editor.search.lastSearch == SEARCH_FIND)
        FindNext();
    else if (editor.search.lastSearch == SEARCH_CHANGE)
        ChangeOnce();
    else
        MessageBeep(0);
}

// A command that changes lines is one step of the history.
void RunEdit(HWND window, void (*command)(HWND)) {
    BeginEditStep(kStepCommand);
    command(window);
    EndEditStep();
    BringCaretIntoView();
}

// ---- the handlers that fit a subsystem's call to a row of the table

void DoBlockLoad(HWND window) {
    RunEdit(window, BlockLoad);
}
void DoPrint(HWND window) {
    PrintFile(window, editor.file.fileName);
}
void DoExit(HWND window) {
    SendMessage(window, WM_CLOSE, 0, 0);
}
void DoAbout(HWND window) {
    ShowAboutBox(editor.frame.appInstance, window);
}
void DoUndo(HWND) {
    UndoCommand();
}
void DoRedo(HWND) {
    RedoCommand();
}
void DoCut(HWND window) {
    RunEdit(window, BlockCut);
}
void DoCopy(HWND) {
    ToClipboard(editor.block.blockFirst, editor.block.blockLast);
}
void DoPaste(HWND window) {
    RunEdit(window, BlockPaste);
}
void DoMove(HWND window) {
    RunComposed(window, CMD_CUT, CMD_PASTE);
}
void DoDuplicate(HWND window) {
    RunComposed(window, CMD_COPY, CMD_PASTE);
}
void DoDeselect(HWND) {
    ClearBlock();
}
void DoSelectAll(HWND) {
    MarkAllLines();
}
void DoFind(HWND) {
    RunSearchCommand(SEARCH_FIND, FindCommand);
}
void DoChange(HWND) {
    RunSearchCommand(SEARCH_CHANGE, ChangeCommand);
}
void DoNext(HWND) {
    RepeatLastSearch();
}
void DoGotoLine(HWND) {
    GotoCommand();
}
void DoOverwrite(HWND) {
    ToggleInsertMode(0);
}
void DoAutoIndent(HWND) {
    ToggleAutoIndent(0);
}
void DoEditSettings(HWND) {
    SetupCommand();
}
void DoColors(HWND window) {
    ColorCommand(window, editor.frame.appInstance);
}

// ---- the states of the menu items

BOOL BlockIsMarked() {
    return editor.block.blockMarked != 0;
}
BOOL ClipboardHoldsText() {
    return IsClipboardFormatAvailable(CF_TEXT);
}
BOOL InOverwriteMode() {
    return editor.frame.insertMode == 0;
}
BOOL AutoIndentIsOn() {
    return editor.frame.autoIndent != 0;
}

}  // namespace

// A row: the number and its name, the handler, when the item is enabled
// and when it is checked, whether it needs a marked block.
#define COMMAND(id, ...) \
    { id, #id, __VA_ARGS__ }

const CommandEntry kCommands[] = {
    COMMAND(CMD_NEW, NewDocument, nullptr, nullptr, FALSE),
    COMMAND(CMD_OPEN, OpenDocument, nullptr, nullptr, FALSE),
    COMMAND(CMD_SAVE, SaveCommand, nullptr, nullptr, FALSE),
    COMMAND(CMD_SAVE_AS, SaveDocumentAs, nullptr, nullptr, FALSE),
    COMMAND(CMD_BLOCK_LOAD, DoBlockLoad, nullptr, nullptr, FALSE),
    COMMAND(CMD_BLOCK_SAVE, BlockSave, BlockIsMarked, nullptr, FALSE),
    COMMAND(CMD_PRINT, DoPrint, nullptr, nullptr, FALSE),
    COMMAND(CMD_EXIT, DoExit, nullptr, nullptr, FALSE),
    COMMAND(CMD_ABOUT, DoAbout, nullptr, nullptr, FALSE),
    COMMAND(CMD_UNDO, DoUndo, CanUndo, nullptr, FALSE),
    COMMAND(CMD_CUT, DoCut, BlockIsMarked, nullptr, TRUE),
    COMMAND(CMD_COPY, DoCopy, BlockIsMarked, nullptr, TRUE),
    COMMAND(CMD_PASTE, DoPaste, ClipboardHoldsText, nullptr, FALSE),
    COMMAND(CMD_MOVE, DoMove, BlockIsMarked, nullptr, TRUE),
    COMMAND(CMD_DUPLICATE, DoDuplicate, BlockIsMarked, nullptr, TRUE),
    COMMAND(CMD_DESELECT, DoDeselect, BlockIsMarked, nullptr, FALSE),
    COMMAND(CMD_SELECT_ALL, DoSelectAll, nullptr, nullptr, FALSE),
    COMMAND(CMD_REDO, DoRedo, CanRedo, nullptr, FALSE),
    COMMAND(CMD_FIND, DoFind, nullptr, nullptr, FALSE),
    COMMAND(CMD_NEXT, DoNext, nullptr, nullptr, FALSE),
    COMMAND(CMD_CHANGE, DoChange, nullptr, nullptr, FALSE),
    COMMAND(CMD_GOTO_LINE, DoGotoLine, nullptr, nullptr, FALSE),
    COMMAND(CMD_OVERWRITE, DoOverwrite, nullptr, InOverwriteMode, FALSE),
    COMMAND(CMD_AUTO_INDENT, DoAutoIndent, nullptr, AutoIndentIsOn, FALSE),
    COMMAND(CMD_EDIT_SETTINGS, DoEditSettings, nullptr, nullptr, FALSE),
    COMMAND(CMD_COLORS, DoColors, nullptr, nullptr, FALSE),
};

#undef COMMAND

const SHORT kCommandCount = static_cast<SHORT>(sizeof kCommands / sizeof kCommands[0]);

const CommandEntry *CommandOf(WORD id) {
    for (const CommandEntry &command : kCommands)
        if (command.id == id) return &command;
    return nullptr;
}

// Every command ends a run of typing.
WORD DoCommand(HWND window, WORD id) {
    const CommandEntry *command = CommandOf(id);
    if (!command) return 0;
    if (command->needsBlock && !editor.block.blockMarked) return 1;
    EndTypingRun();
    command->run(window);
    return 1;
}
