// SPDX-License-Identifier: MIT
// The reports of files that could not be read or written: what failed, the
// file's path, and the reason in plain words, taken from the file layer's
// record of its last failed call (GetLastFileError):
// "Could not save:  /home/ann/notes.txt (the disk is full)".
#pragma once
#include "win/win.h"

// The layer's error numbers (the nErrCode of an open-file record).
enum : WORD {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidHandle = 6,
    kOutOfMemory = 8,
    kWriteProtected = 0x13,
    kSharingViolation = 0x20,
    kDiskFull = 0x27,
};

// The reason in plain words for a file layer error; "" for 0.
LPCSTR FileErrorReason(DWORD error);

// Shows "<what>:  <path> (<reason>)" in a message box owned by `owner` and
// captioned with the program's name; without a reason when error is 0.
void ReportFileProblem(HWND owner, LPCSTR what, LPCSTR path, DWORD error);

// The error says that nothing has the name: no such file, or no such
// directory on the way to it. A name that exists but cannot be used (no
// permission, a link to nothing, a pipe) is not missing.
BOOL IsMissingName(DWORD error);
