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
    editor.settings.modeChoice = editor.frame.insertMode ? 1 : 0;
    CheckPair(dialog, ID_OVERWRITE, static_cast<SHORT>(!editor.settings.modeChoice));
    // The expansion opens on "Spaces" whatever the profile says.
    editor.settings.expansionChoice = 1;
    CheckPair(dialog, ID_SPACES, 1);
    editor.settings.indentChoice = editor.frame.autoIndent ? 0 : 1;
    CheckPair(dialog, ID_INDENT_OFF, editor.settings.indentChoice);
    return 1;
}

// One choice of a pair: the button checked, its choice 1 for `oneId`.
void Choose(HWND dialog, SHORT firstId, SHORT id, SHORT oneId, SHORT *choice) {
    CheckRadioButton(dialog, firstId, static_cast<SHORT>(firstId + 1), id);
    *choice = id == oneId ? 1 : 0;
}

void StoreSetupChoices(void) {
    const LPCSTR keys[] = {KEY_MODE, KEY_EXPANSION, KEY_INDENT};
    const LPCSTR values[] = {editor.settings.modeChoice ? MODE_INSERT : "overwrite",
                             editor.settings.expansionChoice ? "spaces" : "tabs",
                             editor.settings.indentChoice ? INDENT_OFF : "auto"};
    WriteSettings(keys, values, 3);
}

BOOL SetupDialogCommand(HWND dialog, WORD id) {
    switch (id) {
        case ID_OVERWRITE:
        case ID_INSERT:
            Choose(dialog, ID_OVERWRITE, id, ID_INSERT, &editor.settings.modeChoice);
            return 1;
        case ID_SPACES:
        case ID_TABS:
            Choose(dialog, ID_SPACES, id, ID_SPACES, &editor.settings.expansionChoice);
            return 1;
        case ID_INDENT_OFF:
        case ID_INDENT_AUTO:
            Choose(dialog, ID_INDENT_OFF, id, ID_INDENT_OFF, &editor.settings.indentChoice);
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
