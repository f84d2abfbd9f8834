// SPDX-License-Identifier: MIT
// The reasons are looked up by the host's errno first, which tells the
// most; a failure the layer found by itself has only the old platform's
// error number.
#include "files/FileProblems.h"

#include <cerrno>
#include <cstdio>

#include "EditorState.h"

namespace {

struct Reason {
    int code;
    LPCSTR words;
};

const Reason kByHostError[] = {
    {ENOSPC, "the disk is full"},
    {EDQUOT, "the disk quota is used up"},
    {EFBIG, "the file is too large"},
    {EACCES, "permission denied"},
    {EPERM, "permission denied"},
    {EROFS, "read-only file system"},
    {EISDIR, "it is a directory"},
    {ESPIPE, "it is a pipe, a device or a socket, not a file"},
    {ENOTDIR, "a part of the path is not a directory"},
    {ELOOP, "too many symbolic links"},
    {ENAMETOOLONG, "the name is too long"},
    {EMFILE, "too many files are open"},
    {ENFILE, "too many files are open"},
    {ENOMEM, "not enough memory"},
    {ETXTBSY, "the file is in use"},
    {EBUSY, "the file is in use"},
    {ENXIO, "no such device"},
    {ENODEV, "no such device"},
    {EIO, "an input/output error"},
};

const Reason kByLayerError[] = {
    {kFileNotFound, "no such file"},
    {kPathNotFound, "the directory does not exist"},
    {kTooManyOpenFiles, "too many files are open"},
    {kAccessDenied, "permission denied"},
    {kInvalidHandle, "the file is no longer open"},
    {kOutOfMemory, "not enough memory"},
    {kWriteProtected, "read-only file system"},
    {kSharingViolation, "the file is in use"},
    {kDiskFull, "the disk is full"},
};

LPCSTR Find(const Reason *table, size_t count, int code) {
    for (size_t i = 0; i < count; i++)
        if (table[i].code == code) return table[i].words;
    return nullptr;
}

}  // namespace

LPCSTR FileErrorReason(DWORD error) {
    WORD number = LOWORD(error);
    int host = HIWORD(error);
    if (error == 0) return "";
    // ENOENT depends on what was looked for: a path leading nowhere is a
    // symbolic link to nothing.
    if (host == ENOENT)
        return number == kPathNotFound ? "the link leads to no file" : "no such file";
    if (LPCSTR words = Find(kByHostError, sizeof kByHostError / sizeof *kByHostError, host))
        return words;
    if (LPCSTR words = Find(kByLayerError, sizeof kByLayerError / sizeof *kByLayerError, number))
        return words;
    return "an input/output error";
}

void ReportFileProblem(HWND owner, LPCSTR what, LPCSTR path, DWORD error) {
    static char text[OFS_MAXPATHNAME + 128];  // the longest `what` and reason, a whole path
    if (error)
        std::snprintf(text, sizeof text, "%s:  %s (%s)", what, path, FileErrorReason(error));
    else
        std::snprintf(text, sizeof text, "%s:  %s", what, path);
    MessageBox(owner, text, editor.frame.appName, MB_ICONEXCLAMATION);
}

BOOL IsMissingName(DWORD error) {
    WORD number = LOWORD(error);
    BOOL danglingLink = number == kPathNotFound && HIWORD(error) == ENOENT;
    return (number == kFileNotFound || number == kPathNotFound) && !danglingLink;
}
