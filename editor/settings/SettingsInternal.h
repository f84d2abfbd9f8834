// SPDX-License-Identifier: MIT
// What the two settings dialogs share: their profile section, the writes
// that remember a failure, and the report of a profile that stayed unwritten.
#pragma once
#include "win/win.h"

// Runs a dialog of the settings modally over the main window through a
// procedure instance; settingsUnsaved starts at 0.
void RunSettingsDialog(HANDLE instance, LPCSTR name, DLGPROCFN procedure);
// Writes keys of the section "TamsaEdit", all or none; a failure sets
// settingsUnsaved.
void WriteSettings(const LPCSTR *keys, const LPCSTR *values, int count);
// When a write failed, tells the user which file could not be written, in
// a message box captioned "Tamsa Edit - " and the operation's name.
void ReportUnsavedSettings(LPCSTR operation);
