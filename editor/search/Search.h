// SPDX-License-Identifier: MIT
// Search and navigation: Find, Change and Next, which look for a text from
// the caret onward one line at a time, and Goto Line.
#pragma once
#include "win/win.h"

enum {
    kSearchTextChars = 80,  // the most characters findText and changeText hold
    kSearchCancelled = -1  // FindCommand or ChangeCommand: the dialog was cancelled
};

// --- Find, Change and Next (FindChange.cpp) -----------------------------

// Asks for a text in the dialog "FIND", then goes to the top of the
// document when "Global" is checked and looks for the text. The result of
// FindNext, or kSearchCancelled when the dialog was cancelled and nothing
// was done.
SHORT FindCommand(void);
// The same with the dialog "CHANGE" and ChangeNext, or ChangeAll when the
// dialog ended with "Change All".
SHORT ChangeCommand(void);
// Puts the caret just after the next occurrence of findText, from the caret
// onward, with the view centred on it: 1; 0 when there is none, with
// nothing changed.
SHORT FindNext(void);
// FindNext, then the occurrence replaced by changeText: 1 when a
// replacement was made; 0 when the text was not found or its line cannot
// be edited (refused with a beep).
SHORT ChangeNext(void);

// --- Change All (ChangeAll.cpp) -----------------------------------------

// Replaces every occurrence of findText from the caret to the end by
// changeText, leaves the caret after the last one and tells how many were
// made ("12 changes made", "Cannot find a"); lines the replacements would
// take past 255 characters stay as they are and are counted as skipped.
// The number of replacements.
SHORT ChangeAll(void);
// The replacements of ChangeAll and the caret after the last, without the
// box: their number, and in *skipped the lines left as they were.
SHORT ReplaceAllMatches(SHORT *skipped);

// --- the dialogs (SearchDialogs.cpp) ------------------------------------

// Both end with IDOK once the texts were read, or with IDCANCEL, which
// puts the texts and check boxes back as they were when the dialog opened.
BOOL FINDDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);
BOOL CHANGEDLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);

// --- Goto Line (GotoLine.cpp) -------------------------------------------

// Asks for a line number and moves the caret to that line, keeping its
// column, with the view centred on it.
void GotoCommand(void);
BOOL GOTODLGPROC(HWND dialog, WORD message, WPARAM wParam, LPARAM lParam);
