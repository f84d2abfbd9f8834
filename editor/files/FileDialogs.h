// The File Open and File Save dialogs: the user names the file a file
// command reads or writes.
//
// File Open browses directories in a list box (files matching the
// pattern, then "[..]" and the subdirectories as "[name]", then the
// pseudo-drives "[-/-]" for the root and "[-~-]" for the home directory)
// and accepts only a file that exists, trying the default extension when
// the name as typed is not found. File Save takes a typed name, adds the
// default extension when the name has none, and makes sure the file can
// be written, creating it, empty, when it does not exist, and asks before
// it chooses a file that exists already. Both move the
// process's current directory to wherever the user went, and both hand
// back the bare file name (without its directory) and the open-file
// record whose szPathName is the full path of the very file they tested:
// the file commands read and write that path.
//
// Names and paths as long as this file system's (OFS_MAXPATHNAME - 1
// bytes) can be typed, listed and handed back whole.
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
