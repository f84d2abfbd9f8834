// SPDX-License-Identifier: MIT
// The recovery copy's file: its name and its format.
//
// A copy lives in the program's state directory (GetStateDirectory) as
// "<key>-<pid>.recovery": the key is "unnamed" for a document without a
// file, else 16 hex digits of a hash of the file's full path (the path
// itself is in the copy, so two paths of one hash are told apart); pid is
// the program that keeps it, so two programs never write one copy. The
// copy is lines of ASCII text, each ended by LF, then an empty line, then
// the document's text exactly as a save would write it:
//
//   Tamsa Edit recovery copy 1
//   path /home/ann/notes.txt        ("none": a document without a file)
//   lines crlf                      (or "lf")
//   encoding bytes                  (or "utf-8", "raw-utf-8": files/TextFile.h's kinds)
//   file 1234 1767380000.123456789 2049 131074
//                                   (its size, modification, device and inode;
//                                    "none": no file)
//   pid 4242
//   written 1767380000              (seconds since 1970)
//   size 0000005678                 (the bytes of text that follow)
//
// The path is in the host's bytes, with "%", control characters and DEL
// written as "%" and two hex digits. A copy whose text is not exactly
// `size` bytes long is not a whole copy and is never offered.
#pragma once
#include "win/win.h"

struct RecoveryHeader {
    char path[OFS_MAXPATHNAME];  // the document's file (host bytes); "" for none
    SHORT lfLines;
    SHORT textKind;  // TEXT_BYTES, TEXT_UTF8 or TEXT_RAW_UTF8
    SHORT onDisk;     // 1: the file was there when the copy was written, as `stamp` says
    FILESTAMP stamp;
    DWORD pid;        // the program that wrote the copy
    DWORD written;    // when, in seconds since 1970
    DWORD textBytes;  // reading: the length of the text
};

// The path of the copy of the document at documentPath ("" for none) kept
// by process pid; FALSE when there is no state directory (or it does not fit).
BOOL RecoveryCopyPath(LPCSTR documentPath, DWORD pid, LPSTR out, int size);
// The state directory in `directory` and, in `pattern`, the names of every
// program's copies of that document.
BOOL RecoveryCopyPattern(LPCSTR documentPath, LPSTR directory, int directorySize, LPSTR pattern,
                         int patternSize);

// Writes the header and the lines strictly between upper and lower in the
// document's form (CR LF in place of LF where a save would use it, and the
// header says so) as the copy at copyPath, whole or not at all (a failure
// leaves the previous copy). Returns 0, or the host's error number.
BYTE WriteRecoveryCopy(LPCSTR copyPath, const RecoveryHeader *header, HANDLE upper, HANDLE lower);

// Opens the copy at copyPath and reads its header; the handle stands at
// the start of the text. HFILE_ERROR when it cannot be read or is not a
// whole copy.
int OpenRecoveryCopy(LPCSTR copyPath, RecoveryHeader *header);
