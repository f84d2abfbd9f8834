// SPDX-License-Identifier: MIT
// This platform's own: the host services an application needs beyond the
// old platform's calls: a directory of its own state, processes and the
// clock, the files of a directory, and work done in a copy of the process
// so that the program never waits for it. Paths are in the host's bytes,
// as a record's szPathName holds them.
#pragma once
#include "win/types.h"

// The directory where the program keeps its state between runs:
// $XDG_STATE_HOME/tamsa-edit, else ~/.local/state/tamsa-edit; made (with
// its parents) when missing, itself with mode 0700, and swept of what
// writes of its files that were cut off left (the staging files of
// processes that are gone). Returns the length of
// the path copied into out (no "/" at its end), or 0 with an empty text
// when there is no home, the path does not fit or the directory cannot be
// made (GetLastFileError then says why).
int GetStateDirectory(LPSTR out, int size);

// Calls proc(name, data) for each regular file of the directory whose name
// matches the pattern ("*" any run, "?" any one character), in no
// particular order, until proc returns FALSE. FALSE when the directory
// cannot be read.
typedef BOOL (*DIRFILEPROC)(LPCSTR name, void *data);
BOOL EnumDirectoryFiles(LPCSTR hostDirectory, LPCSTR pattern, DIRFILEPROC proc, void *data);

// This process's number.
DWORD GetCurrentProcessId(void);
// Whether process pid runs and runs this same program (its executable is
// this one's file; the command name when the file cannot be looked at, as
// for another user's process). FALSE for a process that has ended.
BOOL IsProcessThisProgram(DWORD pid);

// The time now, in seconds since 1970 (UTC).
DWORD GetHostTime(void);
// The local date and time of `time` (seconds since 1970) as text, e.g.
// "2027-01-02 20:44"; returns its length (0 when it does not fit).
int FormatHostTime(DWORD time, LPSTR out, int size);

// Child tasks: proc(data) runs in a copy of this process made at the call
// (its memory as it stands), while the program goes on. The copy does only
// what proc does and then ends with proc's result, running no exit code of
// the program: proc must only compute and write files (through OpenFile
// and the _l calls), never touch a window, the display or the clipboard.
// StartChildTask returns the task's number, or 0 when no copy could be
// made (proc has not run). ChildTaskResult gives -1 while the task runs
// (with `wait`, it first waits for its end), then proc's result (0 to 255),
// or 256 when the copy was killed (or the number names no task); once an
// end is reported the number is free.
typedef BYTE (*CHILDTASKPROC)(void *data);
DWORD StartChildTask(CHILDTASKPROC proc, void *data);
SHORT ChildTaskResult(DWORD task, BOOL wait);
