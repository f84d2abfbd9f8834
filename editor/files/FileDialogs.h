// SPDX-License-Identifier: MIT
// The File Open and File Save dialogs, which name the file a file command
// reads or writes.
//
// What the commands rely on: a dialog that returns 1 has just tested the
// very file it hands back (Open: it is there and can be read; Save: it can
// be written, made empty if it was missing, and the user agreed to replace
// it if it was there), and the record's szPathName is that file's full
// path. The commands open that path, not the bare name, because both
// dialogs leave the current directory wherever the user browsed to. Names
// and paths as long as the file system allows (OFS_MAXPATHNAME - 1 bytes)
// pass whole.
#pragma once
#include <cstddef>

#include "win/win.h"

// The longest name the name field takes: a whole path.
enum { kDialogNameLimit = OFS_MAXPATHNAME - 1 };

// Runs "FileOpen" listing `pattern` with the DlgDirList attributes
// `listFlags`. Returns 1 when a file was chosen: `name` (OFS_MAXPATHNAME
// bytes) then holds its bare name and `record` was filled by the test
// that found it. Returns 0 when cancelled; `name` then holds what the
// dialog last worked on, cut to fit, and `record` whatever the last test
// left: the caller gives its own back.
SHORT FileOpenDialog(HANDLE instance, HWND owner, LPCSTR pattern, LPCSTR extension, WORD listFlags,
                     LPSTR name, OFSTRUCT *record);

// Runs "FileSave" offering `initialName`; results as for FileOpenDialog.
// A chosen file exists afterwards (a new one empty); an existing one is
// left as it was, and was chosen only after the user agreed to replace it,
// unless its full path is `quietPath` (the host's bytes; NULL: none).
SHORT FileSaveDialog(HANDLE instance, HWND owner, LPCSTR initialName, LPCSTR extension, LPSTR name,
                     OFSTRUCT *record, LPCSTR quietPath);

BOOL FILEOPENDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);
BOOL FILESAVEDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);

// out := the part of path (the host's bytes) after its last "/", in the
// ANSI character set, cut to size - 1 bytes.
void CopyBareName(LPSTR out, LPCSTR path, size_t size);

// The first and the last occurrence of a character, stepping by whole
// characters; NULL when there is none.
LPSTR FindChar(LPCSTR text, char c);
LPSTR FindLastChar(LPCSTR text, char c);
