// SPDX-License-Identifier: MIT
// Sections: the record; the style dispatch; reading; writing; creating.
#include "core/files/FileOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/files/DosError.h"
#include "core/files/FilePath.h"
#include "core/files/HostNames.h"
#include "win/constants.h"

namespace win {
namespace {

constexpr WORD kAccessMask = 0x0003;
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;  // a FIFO must not hang the open

void StartRecord(OFSTRUCT &record) {
    // The record no longer fits a byte count; 255 says "at least this long".
    record.cBytes = static_cast<BYTE>(std::min<size_t>(sizeof(OFSTRUCT), 0xFF));
    record.fFixedDisk = 1;
    record.nErrCode = kDosOk;
}

void SetRecordPath(OFSTRUCT &record, const std::string &path) {
    size_t n = std::min(path.size(), sizeof(record.szPathName) - 1);
    std::memcpy(record.szPathName, path.data(), n);
    record.szPathName[n] = '\0';
}

// A network file system is not a fixed disk; everything else counts as one.
BYTE IsFixedDisk(int fd) {
    static const unsigned long kNetworkTypes[] = {
        0x6969,      // NFS
        0x517B,      // SMB
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB2
        0x73757245,  // Coda
        0x5346414F,  // AFS
        0x01021997,  // 9P
        0x00C36400,  // Ceph
    };
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0) return 1;
    unsigned long type = static_cast<unsigned long>(info.f_type);
    return std::find(std::begin(kNetworkTypes), std::end(kNetworkTypes), type) ==
                   std::end(kNetworkTypes)
               ? 1
               : 0;
}

bool MakeBlocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Wraps a freshly opened fd: checks it and drops O_NONBLOCK. On failure
// host holds the errno and dosError its number.
bool Adopt(int fd, UniqueFd &out, struct stat &status, WORD &dosError, int &host) {
    out.reset(fd);
    if (fd < 0 || ::fstat(fd, &status) != 0 || !MakeBlocking(fd)) {
        host = errno;
        dosError = DosErrorFromErrno(host);
        out.reset();
        return false;
    }
    return true;
}

bool IsSymbolicLink(const std::string &path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace

int FileOpener::open(const std::string &givenName, OFSTRUCT &record, WORD style) {
    // The record keeps the host's bytes; a name is ANSI text. Only a file
    // that is opened or made may differ in the case of its letters.
    const bool anyCase = !(style & (OF_PARSE | OF_DELETE));
    std::string name = (style & OF_REOPEN)
                           ? std::string(record.szPathName)
                           : AnsiNameToHost(givenName, anyCase ? LastComponent::AnyCase
                                                               : LastComponent::Exact);
    StartRecord(record);
    host_ = 0;
    if (style & OF_PARSE) return parse(name, record);

    std::string path;
    WORD dosError = kDosOk;
    if (!FullPathPhysically(name, path, dosError)) {
        WORD ignored = kDosOk;
        SetRecordPath(record, FullPathLexically(name, path, ignored) ? path : std::string());
        return fail(record, dosError);
    }
    SetRecordPath(record, path);
    if (style & OF_DELETE) return remove(path, record);

    WORD access = style & kAccessMask;
    if (access == kAccessMask) return fail(record, kDosInvalidAccess);
    std::unique_ptr<OpenedFile> file;
    if (style & OF_CREATE)
        file = openForCreating(path, (style & OF_PRIVATE) ? 0600 : 0666, dosError);
    else if (access == OF_READ)
        file = openForReading(path, dosError);
    else
        file = openForWriting(
            path, access == OF_WRITE ? OpenedFile::Access::Write : OpenedFile::Access::ReadWrite,
            dosError);
    if (!file) return fail(record, dosError);
    record.fFixedDisk = IsFixedDisk(file->hostFd());
    return finish(std::move(file), record, style);
}

int FileOpener::parse(const std::string &name, OFSTRUCT &record) {
    std::string path;
    WORD dosError = kDosOk;
    if (!FullPathLexically(name, path, dosError)) {
        SetRecordPath(record, std::string());
        return fail(record, dosError);
    }
    SetRecordPath(record, path);
    return 0;
}

int FileOpener::fail(OFSTRUCT &record, WORD dosError) {
    record.nErrCode = dosError != kDosOk ? dosError : kDosGeneralFailure;
    table_.noteFailure(record.nErrCode, host_);
    return HFILE_ERROR;
}

int FileOpener::remove(const std::string &path, OFSTRUCT &record) {
    if (::unlink(path.c_str()) != 0) return fail(record, hostError(errno));
    return 1;
}

int FileOpener::finish(std::unique_ptr<OpenedFile> file, OFSTRUCT &record, WORD style) {
    if (style & OF_EXIST) {
        int error = 0;
        if (!file->close(error)) return fail(record, hostError(error));
        return 1;
    }
    int handle = table_.add(std::move(file));
    if (handle < 0) return fail(record, kDosTooManyOpenFiles);
    return handle;
}

std::unique_ptr<OpenedFile> FileOpener::openForReading(const std::string &path, WORD &dosError) {
    UniqueFd fd;
    struct stat status {};
    if (!Adopt(::open(path.c_str(), O_RDONLY | kOpenFlags), fd, status, dosError, host_)) {
        if (host_ == ENOENT && IsSymbolicLink(path)) dosError = kDosPathNotFound;
        return nullptr;
    }
    if (S_ISDIR(status.st_mode)) {
        dosError = hostError(EISDIR);  // a directory is not a file
        return nullptr;
    }
    // Nor is a pipe, a socket or a device: what they give need never end
    // or never start.
    if (!S_ISREG(status.st_mode)) {
        dosError = hostError(ESPIPE);
        return nullptr;
    }
    return std::make_unique<OpenedFile>(std::move(fd), OpenedFile::Access::Read, table_.calls());
}

std::unique_ptr<OpenedFile> FileOpener::openForWriting(const std::string &path,
                                                       OpenedFile::Access access, WORD &dosError) {
    LinkTarget target;
    if (!ResolveLinkChain(path, target, dosError)) return nullptr;
    if (!target.exists) {
        dosError = hostError(ENOENT);
        return nullptr;
    }
    if (S_ISDIR(target.status.st_mode)) {
        dosError = hostError(EISDIR);
        return nullptr;
    }
    // Read access too when we may have it: the staging starts as a copy.
    int fd = ::open(target.path.c_str(), O_RDWR | kOpenFlags);
    bool writeOnly = false;
    if (fd < 0 && errno == EACCES && access == OpenedFile::Access::Write) {
        fd = ::open(target.path.c_str(), O_WRONLY | kOpenFlags);
        writeOnly = true;
    }
    UniqueFd file;
    struct stat status {};
    if (!Adopt(fd, file, status, dosError, host_)) return nullptr;
    // A device has no content to keep; a write-only file cannot be copied,
    // so it is written straight, as the old platform did.
    if (!S_ISREG(status.st_mode) || writeOnly)
        return std::make_unique<OpenedFile>(std::move(file), access, table_.calls());
    auto method = status.st_nlink > 1 ? OpenedFile::Method::InPlace : OpenedFile::Method::Replace;
    return std::make_unique<OpenedFile>(std::move(file), access, method, target.path, status, false,
                                        table_.calls());
}

std::unique_ptr<OpenedFile> FileOpener::openForCreating(const std::string &path, mode_t mode,
                                                        WORD &dosError) {
    LinkTarget target;
    if (!ResolveLinkChain(path, target, dosError)) return nullptr;
    if (target.exists && S_ISDIR(target.status.st_mode)) {
        dosError = hostError(EISDIR);
        return nullptr;
    }
    UniqueFd file;
    struct stat status {};
    if (!target.exists) {
        // A new, empty file, there at once; what is written later is
        // staged like any other write, and a close that cannot complete it
        // removes the file again.
        int fd = ::open(target.path.c_str(), O_CREAT | O_EXCL | O_RDWR | kOpenFlags, mode);
        if (fd < 0 && errno == ENOENT) {  // a dangling link into a missing directory
            dosError = kDosPathNotFound;
            return nullptr;
        }
        if (!Adopt(fd, file, status, dosError, host_)) return nullptr;
        auto made = std::make_unique<OpenedFile>(std::move(file), OpenedFile::Access::ReadWrite,
                                                 OpenedFile::Method::Replace, target.path, status,
                                                 false, table_.calls());
        made->madeByOpen();
        return made;
    }
    bool regular = S_ISREG(target.status.st_mode);
    int fd = ::open(target.path.c_str(), O_WRONLY | kOpenFlags | (regular ? 0 : O_TRUNC));
    if (!Adopt(fd, file, status, dosError, host_)) return nullptr;
    if (!S_ISREG(status.st_mode))
        return std::make_unique<OpenedFile>(std::move(file), OpenedFile::Access::ReadWrite,
                                            table_.calls());
    auto method = status.st_nlink > 1 ? OpenedFile::Method::InPlace : OpenedFile::Method::Replace;
    auto opened = std::make_unique<OpenedFile>(std::move(file), OpenedFile::Access::ReadWrite,
                                               method, target.path, status, true, table_.calls());
    int error = 0;
    if (!opened->begin(error)) {
        dosError = hostError(error);
        return nullptr;
    }
    return opened;
}

}  // namespace win
