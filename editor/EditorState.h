// SPDX-License-Identifier: MIT
// The editor's global state: one plain struct per owner, nested in the one
// global `editor` (editor.view.topLine, editor.search.findText ...). The
// owner is the subsystem that keeps a group's meaning and writes most of
// it; each group says who else writes it. Every subsystem may read every
// group. Nothing depends on the layout: the state is never copied or kept
// as bytes (the recovery copy writes the document's lines and a header of
// text); tests only clear it whole.
#pragma once
#include "win/win.h"

// The line list and its editing cursor (text/). The list's operations keep
// it; ResetDocument (frame/) builds a fresh list, and every command that
// moves the caret to another line moves currentLine and currentIndex
// together. lineText is whichever line's text was last fetched.
struct DocumentState {
    HANDLE headNode;
    HANDLE tailNode;
    SHORT lineCount;
    HANDLE currentLine;
    SHORT currentIndex;
    char *lineText;
    DWORD changes;   // counts every change (MarkModified); it only grows
    SHORT modified;  // 1: the document differs from its file. Set by every
                     // change and by Undo/Redo; cleared by ResetDocument,
                     // Open and Save (files/)
};

// The main window, its metrics and colours, and the two editing modes
// (frame/: WinMain, the main window's WM_CREATE and WM_SIZE, the profile's
// settings). The Colours dialog (settings/) changes textColor and
// backColor, and the view (view/) makes backBrush of backColor; the
// Overwrite command (view/) toggles insertMode and the Auto Indent command
// (editing/) autoIndent; Change (search/) types in insert mode for a
// moment.
struct FrameState {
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
    SHORT insertMode;  // 1 insert, 0 overwrite
    SHORT autoIndent;  // 1: Enter in insert mode indents the new line as the one above
    COLORREF textColor;
    COLORREF backColor;
    HBRUSH backBrush;
};

// Which part of the document the text area shows, and the caret's column
// (view/: centring and scrolling). Caret movement, scrolling and typing
// (editing/) write it most; Paste (blocks/), Change (search/) and Undo
// (editing/) move it too; ResetDocument (frame/) puts it at the top.
struct ViewState {
    SHORT topLine;
    SHORT leftColumn;
    SHORT caretColumn;  // may stand beyond the end of its line
};

// The way a block grows, and the way the Shift+arrow goes that grows it:
// BLOCK_UP, its moving end is blockFirst (the anchor blockLast); BLOCK_DOWN,
// its moving end is blockLast (the anchor blockFirst).
enum BlockDirection : SHORT { BLOCK_UP = 0, BLOCK_DOWN = 1 };

// The marked block of whole lines (blocks/). ResetDocument clears
// blockMarked.
struct BlockState {
    SHORT blockMarked;
    HANDLE blockFirst;
    HANDLE blockLast;
    BlockDirection blockDirection;
    SHORT primaryStale;  // 1: the block changed since it was offered as the primary selection
};

// The document's file and the recovery copy kept of it (files/). Change
// (search/) types as bytes for a moment by textKind.
struct FileState {
    char fileName[OFS_MAXPATHNAME];
    OFSTRUCT fileInfo;
    char titleText[OFS_MAXPATHNAME + 16];
    SHORT lfLines;  // 1: the document came from a file of LF lines and is saved with LF
    SHORT textKind;  // TEXT_BYTES, or the kind of UTF-8 its file held (files/TextFile.h)
    FILESTAMP fileStamp;  // the file as the document last read or wrote it,
    SHORT fileStamped;    // when 1: another program's change since is told by it

    // The recovery copy: the copy of the modified document kept against a
    // crash, and its timing.
    DWORD recoverySeen;     // editor.document.changes when the timing last looked
    DWORD recoveryDue;      // when the next copy is due (GetCurrentTime), while one is
    DWORD recoveryLatest;   // at the latest, however the changes go on
    SHORT recoveryWaiting;  // 1 while changes wait for a copy
    SHORT recoveryTimer;    // 1 while its timer runs
    DWORD recoveryTask;     // the child process writing a copy; 0: none
    SHORT recoveryFailed;   // 1 after a copy failed (reported once), until one is written
    char recoveryPath[OFS_MAXPATHNAME];  // this program's copy; "" when it has none
};

// The radio buttons of Edit Settings, each pair's choice by its button.
enum ModeChoice : SHORT { CHOICE_OVERWRITE = 0, CHOICE_INSERT = 1 };
enum ExpansionChoice : SHORT { CHOICE_TABS = 0, CHOICE_SPACES = 1 };
enum IndentChoice : SHORT { CHOICE_INDENT_AUTO = 0, CHOICE_INDENT_OFF = 1 };

// The settings dialogs' choices, set afresh at each opening (settings/).
struct SettingsState {
    ModeChoice modeChoice;
    ExpansionChoice expansionChoice;
    IndentChoice indentChoice;
    SHORT colorComponents[6];  // text red, green, blue, background red, green, blue
    RECT sampleRect;           // the colour sample, in the dialog's client pixels
    HBRUSH sampleBrush;        // the brush of the sample's last drawing
    SHORT settingsUnsaved;     // 1 when OK could not write the profile
};

// The search that Next repeats: none before the first Find or Change.
enum LastSearch : SHORT { SEARCH_NONE = 0, SEARCH_FIND = 1, SEARCH_CHANGE = 2 };

// Find, Change, Next and Goto Line (search/). The Find and Change commands
// (frame/) set lastSearch.
struct SearchState {
    char findText[81];    // what Find, Change and Next look for; at most 80 characters
    char changeText[81];  // what Change puts in its place
    SHORT searchFromTop;  // "Global": the search after a dialog starts at the top
    SHORT ignoreCase;     // "Ignore Case": letters match whatever their case
    LastSearch lastSearch;
    SHORT gotoLine;       // the number last read by Goto Line, counted from 1
};

// The print job (print/).
struct PrintState {
    HWND printDialog;      // the PRINT dialog while printing; 0 after a cancel
    SHORT printCancelled;  // 1 once Cancel was pressed; cleared as a job begins
    // First the job's title, at the end the failure message with a whole name.
    char printText[OFS_MAXPATHNAME + 32];
};

struct EditorState {
    DocumentState document;
    FrameState frame;
    ViewState view;
    BlockState block;
    FileState file;
    SettingsState settings;
    SearchState search;
    PrintState print;
};

extern EditorState editor;
