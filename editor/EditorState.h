// SPDX-License-Identifier: MIT
// The editor's global state: one set of variables, each group owned by the
// subsystem named beside it.
#pragma once
#include "win/win.h"

struct EditorState {
    // document (text/)
    HANDLE headNode;
    HANDLE tailNode;
    SHORT lineCount;
    HANDLE currentLine;
    SHORT currentIndex;
    char *lineText;
    DWORD changes;  // counts every change (MarkModified); it only grows

    // frame (frame/)
    HANDLE appInstance;
    char appName[16];
    HWND mainWindow;
    HWND positionWindow;
    HWND hScrollBar;
    SHORT charWidth;
    SHORT lineHeight;
    SHORT clientWidth;
    SHORT textAreaHeight;
    RECT textRect;
    SHORT visibleColumns;
    SHORT visibleRows;
    HCURSOR busyCursor;
    HCURSOR normalCursor;
    SHORT insertMode;
    SHORT autoIndent;
    COLORREF textColor;
    COLORREF backColor;
    HBRUSH backBrush;

    // view (frame/)
    SHORT topLine;
    SHORT leftColumn;
    SHORT caretColumn;

    // block (blocks/)
    SHORT blockMarked;
    HANDLE blockFirst;
    HANDLE blockLast;
    SHORT blockDirection;
    SHORT primaryStale;  // 1: the block changed since it was offered as the primary selection

    // file (files/)
    char fileName[OFS_MAXPATHNAME];
    OFSTRUCT fileInfo;
    char titleText[OFS_MAXPATHNAME + 16];
    SHORT modified;
    SHORT lfLines;  // 1: the document came from a file of LF lines and is saved with LF
    SHORT textKind;  // TEXT_BYTES, or the kind of UTF-8 its file held (files/TextFile.h)
    FILESTAMP fileStamp;  // the file as the document last read or wrote it,
    SHORT fileStamped;    // when 1: another program's change since is told by it

    // recovery copy (files/): the copy of the modified document kept
    // against a crash, and its timing
    DWORD recoverySeen;     // editor.changes when the timing last looked
    DWORD recoveryDue;      // when the next copy is due (GetCurrentTime), while one is
    DWORD recoveryLatest;   // at the latest, however the changes go on
    SHORT recoveryWaiting;  // 1 while changes wait for a copy
    SHORT recoveryTimer;    // 1 while its timer runs
    DWORD recoveryTask;     // the child process writing a copy; 0: none
    SHORT recoveryFailed;   // 1 after a copy failed (reported once), until one is written
    char recoveryPath[OFS_MAXPATHNAME];  // this program's copy; "" when it has none

    // settings (settings/): the dialogs' choices, set afresh at each opening
    SHORT modeChoice;          // 1: "Insert", 0: "Overwrite"
    SHORT expansionChoice;     // 1: "Spaces", 0: "Tabs"
    SHORT indentChoice;        // 1: "Off", 0: "Auto"
    SHORT colorComponents[6];  // text red, green, blue, background red, green, blue
    RECT sampleRect;           // the colour sample, in the dialog's client pixels
    HBRUSH sampleBrush;        // the brush of the sample's last drawing
    SHORT settingsUnsaved;     // 1 when OK could not write the profile

    // search (search/)
    char findText[81];    // what Find, Change and Next look for; at most 80 characters
    char changeText[81];  // what Change puts in its place
    SHORT searchFromTop;  // "Global": the search after a dialog starts at the top
    SHORT ignoreCase;     // "Ignore Case": letters match whatever their case
    SHORT lastSearch;     // 1 after Find, 2 after Change, 0 before either
    SHORT gotoLine;       // the number last read by Goto Line, counted from 1

    // printing (print/)
    HWND printDialog;      // the PRINT dialog while printing; 0 after a cancel
    SHORT printCancelled;  // 1 once Cancel was pressed; cleared as a job begins
    // First the job's title, at the end the failure message with a whole name.
    char printText[OFS_MAXPATHNAME + 32];
};

extern EditorState editor;
