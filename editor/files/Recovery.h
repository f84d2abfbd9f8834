// SPDX-License-Identifier: MIT
// Recovery copies: while the document is modified, a copy of its text is
// kept in the program's state directory (files/RecoveryCopy.h says where
// and in what form), so that work a crash, a kill or a lost desktop cuts
// off can be had back at the next start.
//
// When: about kRecoveryQuietMs after the last change, and at the latest
// kRecoveryLongestMs after the first change the copy lacks, so a long run
// of typing still gets copies. The copy is written by a child process (a
// copy of the program made at that moment), so typing never waits for the
// disk; a program that cannot make one writes it itself. It is written
// whole beside the old copy and renamed over it. It goes when the document
// is saved or discarded (New, Open of another file, closing the window);
// when the session ends under the program it is written at once.
//
// Offering it back: before a file is opened (Open, the command line, a
// file dropped on the window) or at a start without a file, a copy of that document left by a program
// that no longer runs is offered ("Recover them?"), and a copy kept by
// another running program draws a warning first.
#pragma once
#include "win/win.h"

enum {
    kRecoveryTimer = 25,
    kRecoveryQuietMs = 2000,
    kRecoveryLongestMs = 10000,
    kRecoveryPollMs = 250,  // while a child writes, how often it is looked for
};

// After each message of the main window: when the document changed since
// the last look, the next copy is due kRecoveryQuietMs from now.
void FollowChanges(HWND window);
// The recovery timer's WM_TIMER: writes the copy when it is due.
void RecoveryTimerFired(HWND window);
// The session ends: the copy of a modified document is written now, by
// this process (a copy being written is waited for first). Nothing is
// painted or asked.
void KeepRecoveryCopyNow(void);
// The document was saved or is discarded: its copy goes.
void DropRecoveryCopy(HWND window);
// Waits until no copy is being written, and takes note of how it went.
void FinishRecoveryWrite(void);

enum RecoveryOutcome {
    RECOVERY_OPEN_FILE,  // go on: open the file (or keep the empty document)
    RECOVERY_RECOVERED,  // the document is the copy now, modified
    RECOVERY_CANCELLED,  // the user chose not to open the file
};
// Before the file whose full path editor.file.fileInfo holds is opened (no path:
// a start without a file), with editor.file.fileName its name: warns when
// another running program keeps a copy of it ("Open it anyway?", Cancel:
// RECOVERY_CANCELLED), then offers the newest copy of it a program left
// when it ended. Yes reads the copy as the document, modified, with the
// line end and text kind it had (the file is not touched); No removes the
// copy; Cancel keeps it; both then leave the file to be opened.
SHORT OfferRecoveryCopy(HWND window);
