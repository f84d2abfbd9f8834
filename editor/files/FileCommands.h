// SPDX-License-Identifier: MIT
// The file commands of the File menu (New, Open, Save, Save As, Block Load,
// Block Save) and the save prompt shown before a modified document is
// discarded.
//
// The document's file identity is fileName (the bare name shown in the
// title, "(No-File)" while there is none), fileInfo (whose szPathName is
// the full path of the file the dialog chose: every read and write goes
// there, wherever the current directory has moved since) and lfLines (the
// line end the file had). A command changes them only when it has read
// or written that file; a cancelled dialog, a refused file or a failed
// write gives the old ones back (a file Open could read only in part
// leaves the document without a name). `modified` is cleared only when
// the document and its file agree, so after a failed save it stays set.
#pragma once
#include "win/win.h"

// The name of a document without a file; Save on it runs Save As.
#define NO_FILE_NAME "(No-File)"
// The main window's title is the program's name and then the document's:
// "Tamsa Edit - NOTES.TXT". The window is created with the title of a
// document without a file, which InitEditor's titleText then agrees with.
#define TITLE_PREFIX "Tamsa Edit - "
#define NO_FILE_TITLE TITLE_PREFIX NO_FILE_NAME

// Builds titleText from fileName.
void BuildTitleText(void);
// Builds titleText and shows it as the title of `window`.
void SetDocumentTitle(HWND window);

// Asks "Save current changes: <name>" (Yes, No, Cancel) with no owner and
// the caption given. Yes runs the Save command through `window` at once.
// Returns IDYES after a save, IDNO, or IDCANCEL: the answer Cancel, and
// also a Yes whose save did not happen (its dialog cancelled, its write
// failed): the caller then keeps the document.
SHORT PromptSave(HWND window, LPCSTR caption, LPCSTR name);

// An empty document without a file, after the save prompt.
void NewDocument(HWND window);
// A file chosen in the File Open dialog, read whole, as the document,
// after the save prompt. A file refused or unreadable is reported before
// anything changes, and the current document stays.
void OpenDocument(HWND window);
// Opens the file named on the command line (in the host's bytes, a path or
// a bare name) as Open opens the file chosen in its dialog, with the same
// refusals and messages. A name no file has yet names an empty document,
// which the first Save creates. The file's directory becomes the current
// one, as the Open dialog leaves it. A refused file, or one whose directory
// cannot be entered, leaves the empty document without a name.
void OpenStartupFile(HWND window, LPCSTR hostName);
// Opens a file dropped on the window (in the host's bytes, a full path) as
// Open opens the file chosen in its dialog: after the save prompt, with
// the same refusals and messages, a refused file leaving the document as
// it was. Its directory becomes the current one.
void OpenDroppedFile(HWND window, LPCSTR hostPath);
// Writes the document to its file; TRUE when it was written whole (then
// `modified` is cleared). A failure is reported, the old file left whole.
BOOL SaveDocument(void);
// Saves the document under a name chosen in the File Save dialog; the
// name and the title change only when it was written.
void SaveDocumentAs(HWND window);
// The Save command: a document without a name is saved as one.
void SaveCommand(HWND window);
// Inserts the lines of a chosen file after the caret's line (as the whole
// document when it has none); the caret stays on its line.
void BlockLoad(HWND window);
// Writes the marked lines to a chosen file; the document is not changed.
void BlockSave(HWND window);
