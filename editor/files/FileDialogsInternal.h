// SPDX-License-Identifier: MIT
// What the two file dialogs share: the variables the dialog routines hand
// their procedures (only one dialog runs at a time), the control ids and
// the small steps both procedures take.
#pragma once
#include <cstddef>

#include "resources/DialogIds.h"
#include "win/win.h"

// File Open: the pattern listed; File Save: the initial name shown.
extern char dialogPattern[OFS_MAXPATHNAME];
// The default extension, ".TXT".
extern char dialogExtension[6];
// The name being worked on: the field's text (at most kDialogNameLimit
// characters), perhaps followed by "/" and dialogPattern, so twice a path;
// finally the bare name. It keeps its contents from one dialog to the next.
extern char dialogName[2 * OFS_MAXPATHNAME];
// File Open: the DlgDirList attributes of the list.
extern WORD dialogListFlags;
// The open-file record the dialogs' tests fill: the caller's.
extern OFSTRUCT *dialogFileInfo;

// Runs one of the two dialogs modally with its procedure; on OK (1) the
// bare name goes to name. The result is 1 or 0.
SHORT RunFileDialog(HANDLE instance, HWND owner, LPCSTR templateName, FARPROC procedure,
                    LPSTR name);
// Copies at most size - 1 bytes of text and a NUL.
void CopyText(LPSTR out, LPCSTR text, size_t size);
// Reads the name field into dialogName; its length, or -1 (with a beep)
// when it is empty or longer than any path.
SHORT ReadNameField(HWND dialog);
// Sets up the name field: the limit of a whole path and the text shown.
void StartNameField(HWND dialog, LPCSTR text);
// Shows text in the name field, selected, so that what is typed next
// replaces it.
void ShowNameSelected(HWND dialog, LPCSTR text);
// The default button is enabled exactly while the name field holds text.
void EnableDefaultButton(HWND dialog);
// dialogName := the part of the record's full path after its last "/",
// in the ANSI character set.
void TakeBareName(void);
// Reports the last failed file call of the dialog: "<what>:  <path>
// (<reason>)", owned by the dialog, the path the record's (or dialogName).
void ReportDialogFileProblem(HWND dialog, LPCSTR what);
