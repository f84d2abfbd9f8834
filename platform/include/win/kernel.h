// SPDX-License-Identifier: MIT
// KERNEL: global memory, strings, files, profile strings, procedure
// instances.
#pragma once
#include "win/types.h"

// Global memory. Handles are 16-bit; 0 is failure. An address from
// GlobalLock stays valid until the matching GlobalUnlock; locks nest.
HGLOBAL GlobalAlloc(WORD flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, WORD flags);
void *GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);   // nonzero while still locked
HGLOBAL GlobalFree(HGLOBAL block);  // 0 on success, the handle on failure
DWORD GlobalSize(HGLOBAL block);
WORD GlobalFlags(HGLOBAL block);  // the lock count in the low byte
// What the memory layer can still give: the handles not in use, and the
// bytes that may still be allocated in all (0xFFFFFFFF: as many as the
// host gives). A caller about to make many blocks checks these first.
DWORD GlobalHandlesFree(void);
DWORD GlobalBytesFree(void);

// Strings over the ANSI character set (Windows-1252).
int lstrlen(LPCSTR s);
LPSTR lstrcpy(LPSTR dest, LPCSTR src);
LPSTR lstrcat(LPSTR dest, LPCSTR src);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
LPSTR AnsiNext(LPCSTR s);
LPSTR AnsiPrev(LPCSTR start, LPCSTR s);
LPSTR AnsiUpper(LPSTR s);
LPSTR AnsiLower(LPSTR s);
BOOL OemToAnsi(LPCSTR oem, LPSTR ansi);
BOOL AnsiToOem(LPCSTR ansi, LPSTR oem);

// Files. A handle is a small int; -1 is failure with the record's error set.
int OpenFile(LPCSTR name, OFSTRUCT *record, WORD style);
WORD _lread(int file, LPSTR buffer, WORD count);    // 0xFFFF on error
WORD _lwrite(int file, LPCSTR buffer, WORD count);  // bytes written; short on failure
LONG _llseek(int file, LONG offset, int origin);    // -1 on error
int _lclose(int file);                              // 0, or -1 when the file could not be completed
// This platform's own: why the last file call that failed (OpenFile or an
// _l call) failed, as MAKELONG(the error number OpenFile leaves in
// nErrCode, the host's errno behind it, 0 when the layer refused by itself).
// 0 before any failure; a call that succeeds leaves it as it was.
DWORD GetLastFileError(void);
// This platform's own: makes a directory (in the host's bytes, as a
// record's szPathName holds a path) the process's current directory, as
// the file dialogs' lists do when they move. FALSE, with the cause for
// GetLastFileError, when it cannot be entered.
BOOL SetCurrentDirectory(LPCSTR hostPath);
// This platform's own: the stamp of the file a path (in the host's bytes)
// leads to, links followed. FALSE, with the cause for GetLastFileError,
// when there is none. Two stamps of a path are the same (SameFileStamp)
// while nothing has replaced or written its file between them.
BOOL GetFileStamp(LPCSTR hostPath, LPFILESTAMP stamp);
BOOL SameFileStamp(const FILESTAMP *a, const FILESTAMP *b);

// Profile strings in the user's profile file.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR out, int size);
// FALSE when the profile could not be written (it then stays as it was);
// a profile file without its owner's write permission is not written.
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
// This platform's own: gives count keys of one section their values (a
// null value removes its key) in one rewrite of the profile. TRUE when the
// profile now holds them all; FALSE when any could not be written, and
// then the profile is as it was.
BOOL WriteProfileKeys(LPCSTR section, const LPCSTR *keys, const LPCSTR *values, int count);
// This platform's addition: the profile file's path, cut to size - 1 bytes;
// returns the bytes copied, 0 (and an empty text) when there is no home.
int GetProfilePath(LPSTR out, int size);

// Procedure instances are the procedures themselves on this platform.
FARPROC MakeProcInstance(FARPROC procedure, HANDLE instance);
void FreeProcInstance(FARPROC procedure);
