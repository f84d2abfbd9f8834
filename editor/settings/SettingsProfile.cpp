// SPDX-License-Identifier: MIT
// The settings dialogs' common steps: running one, writing its keys, and
// reporting a profile that could not be written (the profile itself is
// replaced whole or not at all, so the old one is still there).
#include <cstdio>

#include "EditorState.h"
#include "settings/Settings.h"
#include "settings/SettingsInternal.h"

void RunSettingsDialog(HANDLE instance, LPCSTR name, DLGPROCFN procedure) {
    editor.settings.settingsUnsaved = 0;
    FARPROC instanceProc = MakeProcInstance(reinterpret_cast<FARPROC>(procedure), instance);
    DialogBox(instance, name, editor.frame.mainWindow, instanceProc);
    FreeProcInstance(instanceProc);
}

void WriteSettings(const LPCSTR *keys, const LPCSTR *values, int count) {
    if (!WriteProfileKeys(SETTINGS_SECTION, keys, values, count))
        editor.settings.settingsUnsaved = 1;
}

void ReportUnsavedSettings(LPCSTR operation) {
    if (!editor.settings.settingsUnsaved) return;
    static char path[OFS_MAXPATHNAME];
    static char text[OFS_MAXPATHNAME + 64];
    static char caption[64];
    if (GetProfilePath(path, sizeof path) == 0) lstrcpy(path, "(no home directory)");
    std::snprintf(text, sizeof text, "Could not save the settings:  %s", path);
    std::snprintf(caption, sizeof caption, "Tamsa Edit - %s()", operation);
    MessageBox(editor.frame.mainWindow, text, caption, MB_ICONEXCLAMATION);
    editor.settings.settingsUnsaved = 0;
}
