// SPDX-License-Identifier: MIT
// The Edit Settings dialog: three pairs of plain radio buttons that the
// procedure checks itself, opening on the running mode and indentation
// (not on what the profile holds), and OK storing all three choices.
#include "EditorState.h"
#include "resources/DialogIds.h"
#include "settings/Settings.h"
#include "settings/SettingsInternal.h"

namespace {

// Checks the first button of a pair when `first` is 1, else the second.
void CheckPair(HWND dialog, SHORT firstId, SHORT first) {
    SendDlgItemMessage(dialog, firstId, BM_SETCHECK, first ? 1 : 0, 0);
    SendDlgItemMessage(dialog, static_cast<SHORT>(firstId + 1), BM_SETCHECK, first ? 0 : 1, 0);
}

BOOL InitSetupDialog(HWND dialog) {
    editor.settings.modeChoice = editor.frame.insertMode ? CHOICE_INSERT : CHOICE_OVERWRITE;
    CheckPair(dialog, ID_OVERWRITE, editor.settings.modeChoice == CHOICE_OVERWRITE);
    // The expansion opens on "Spaces" whatever the profile says.
    editor.settings.expansionChoice = CHOICE_SPACES;
    CheckPair(dialog, ID_SPACES, 1);
    editor.settings.indentChoice = editor.frame.autoIndent ? CHOICE_INDENT_AUTO : CHOICE_INDENT_OFF;
    CheckPair(dialog, ID_INDENT_OFF, editor.settings.indentChoice == CHOICE_INDENT_OFF);
    return 1;
}

// One choice of the pair whose first button is `firstId`: button `id` checked.
void Choose(HWND dialog, SHORT firstId, SHORT id) {
    CheckRadioButton(dialog, firstId, static_cast<SHORT>(firstId + 1), id);
}

void StoreSetupChoices(void) {
    const LPCSTR keys[] = {KEY_MODE, KEY_EXPANSION, KEY_INDENT};
    const LPCSTR values[] = {
        editor.settings.modeChoice == CHOICE_INSERT ? MODE_INSERT : "overwrite",
        editor.settings.expansionChoice == CHOICE_SPACES ? "spaces" : "tabs",
        editor.settings.indentChoice == CHOICE_INDENT_OFF ? INDENT_OFF : "auto"};
    WriteSettings(keys, values, 3);
}

BOOL SetupDialogCommand(HWND dialog, WORD id) {
    switch (id) {
        case ID_OVERWRITE:
        case ID_INSERT:
            Choose(dialog, ID_OVERWRITE, id);
            editor.settings.modeChoice = id == ID_INSERT ? CHOICE_INSERT : CHOICE_OVERWRITE;
            return 1;
        case ID_SPACES:
        case ID_TABS:
            Choose(dialog, ID_SPACES, id);
            editor.settings.expansionChoice = id == ID_SPACES ? CHOICE_SPACES : CHOICE_TABS;
            return 1;
        case ID_INDENT_OFF:
        case ID_INDENT_AUTO:
            Choose(dialog, ID_INDENT_OFF, id);
            editor.settings.indentChoice =
                id == ID_INDENT_OFF ? CHOICE_INDENT_OFF : CHOICE_INDENT_AUTO;
            return 1;
        case IDOK:
            StoreSetupChoices();
            EndDialog(dialog, 0);
            return 1;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

void SetupCommand(void) {
    RunSettingsDialog(editor.frame.appInstance, "Setup", SETUPDLGPROC);
    ReportUnsavedSettings("SetupCommand");
}

BOOL SETUPDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return InitSetupDialog(dialog);
        case WM_COMMAND:
            return SetupDialogCommand(dialog, wParam);
        default:
            return 0;
    }
}
