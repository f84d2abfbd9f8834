// SPDX-License-Identifier: MIT
// The error numbers OpenFile leaves in OFSTRUCT::nErrCode, in the old
// platform's numbering, and the mapping from the host's errno values.
//
// Produced: 2 file not found, 3 path not found (a missing or non-directory
// component, a link loop, a path too long for the record; with the host
// error ENOENT: a symbolic link that leads to no file), 4 too many open
// files, 5 access denied (permissions, a directory opened as a file; with
// ESPIPE: a pipe, socket or device opened for reading), 6 invalid handle
// (an _l call given a handle that names no open file), 8 out of memory, 0x0C invalid access code (a
// bad style), 0x13 write protected (read-only file system), 0x1F general failure (I/O errors and
// anything unexpected), 0x20 sharing violation (a running program, a busy
// device), 0x27 disk full.
#pragma once
#include "win/types.h"

namespace win {

constexpr WORD kDosOk = 0;
constexpr WORD kDosFileNotFound = 2;
constexpr WORD kDosPathNotFound = 3;
constexpr WORD kDosTooManyOpenFiles = 4;
constexpr WORD kDosAccessDenied = 5;
constexpr WORD kDosInvalidHandle = 6;
constexpr WORD kDosOutOfMemory = 8;
constexpr WORD kDosInvalidAccess = 0x0C;
constexpr WORD kDosWriteProtected = 0x13;
constexpr WORD kDosGeneralFailure = 0x1F;
constexpr WORD kDosSharingViolation = 0x20;
constexpr WORD kDosDiskFull = 0x27;

// The DOS number for a host errno. ENOENT maps to "file not found"; the
// caller decides when a missing directory makes it "path not found".
WORD DosErrorFromErrno(int error);

}  // namespace win
