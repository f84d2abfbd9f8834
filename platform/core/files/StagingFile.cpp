// SPDX-License-Identifier: MIT
// Sections: names; creating the temporaries; copying content; committing.
#include "core/files/StagingFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/files/FilePath.h"

namespace win {
namespace {

constexpr size_t kCopyChunk = 64 * 1024;
constexpr size_t kMaxNameInTemp = 200;  // leaves room for the dot and the suffix under NAME_MAX

// --- names ------------------------------------------------------------------

const char kSaveMark[] = ".tamsa-save-";
const char kOldMark[] = ".tamsa-old-";

// ".<name>.tamsa-save-": the start of the staging names of target.
std::string SavePrefix(const std::string &target) {
    return "." + BaseNameOf(target).substr(0, kMaxNameInTemp) + kSaveMark;
}

// Removes the staging files in directory whose process (the number after
// the mark) no longer runs: those of one file, whose names start with
// prefix, or with an empty prefix those of every file. A number given to a
// new process since only keeps its file a while longer.
void RemoveLeftovers(const std::string &directory, const std::string &prefix) {
    DIR *listing = ::opendir(directory.c_str());
    if (!listing) return;  // nothing can be swept; the save goes on
    while (dirent *entry = ::readdir(listing)) {
        const char *name = entry->d_name, *number = nullptr;
        if (!prefix.empty()) {
            if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
            number = name + prefix.size();
        } else {
            const char *mark = name[0] == '.' ? std::strstr(name, kSaveMark) : nullptr;
            if (!mark) continue;
            number = mark + sizeof kSaveMark - 1;
        }
        char *end = nullptr;
        long pid = std::strtol(number, &end, 10);
        if (end == number || *end != '-' || pid <= 0) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(listing), name, 0);
    }
    ::closedir(listing);
}

std::string TempDirectory() {
    const char *tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// A directory held open, so that the names made in it are relative to it
// and no longer than the target's own path.
UniqueFd OpenDirectory(const std::string &directory, int &error) {
    UniqueFd fd(::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) error = errno;
    return fd;
}

// A named, exclusive 0600 file in the directory, its name the prefix and
// six random letters or digits.
UniqueFd MakeNamedTemp(int directoryFd, const std::string &prefix, std::string &name, int &error) {
    static const char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            error = errno != 0 ? errno : EIO;
            return UniqueFd();
        }
        name = prefix;
        for (unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
        int fd = ::openat(directoryFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) return UniqueFd(fd);
        if (errno != EEXIST) break;
    }
    error = errno;
    name.clear();
    return UniqueFd();
}

// An unnamed file in directory: O_TMPFILE, or a named one unlinked at once
// where the file system lacks O_TMPFILE.
UniqueFd MakeUnnamedTemp(const std::string &directory, int &error) {
    int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return UniqueFd(fd);
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error = errno;
        return UniqueFd();
    }
    UniqueFd held = OpenDirectory(directory, error);
    if (!held.valid()) return UniqueFd();
    std::string name;
    UniqueFd named = MakeNamedTemp(held.get(), ".tamsa.", name, error);
    if (named.valid() && ::unlinkat(held.get(), name.c_str(), 0) != 0) {
        error = errno;
        return UniqueFd();  // closing it leaves the name; nothing better to do than report
    }
    return named;
}

// Gives the temporary the original's owner, group and mode. The owner
// goes first: a change of owner clears the set-id bits.
bool TakeIdentity(int fd, const struct stat &original, int &error) {
    if (::fchown(fd, original.st_uid, original.st_gid) != 0) {
        int cause = errno;
        struct stat mine {};
        bool same = ::fstat(fd, &mine) == 0 && mine.st_uid == original.st_uid &&
                    mine.st_gid == original.st_gid;
        if (!same) {
            error = cause;  // EPERM: an ordinary user cannot give a file away
            return false;
        }
    }
    if (::fchmod(fd, original.st_mode & 07777) != 0) {
        error = errno;
        return false;
    }
    return true;
}

// Copies all of source to fd with the calls' writes.
bool CopyAll(int source, int fd, FileSystemCalls &calls, int &error) {
    std::vector<char> buffer(kCopyChunk);
    off_t offset = 0;
    for (;;) {
        ssize_t n = ::pread(source, buffer.data(), buffer.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) return true;
        if (calls.write(fd, buffer.data(), static_cast<size_t>(n), error) != static_cast<size_t>(n))
            return false;
        offset += n;
    }
}

bool SyncDirectory(const std::string &directory, FileSystemCalls &calls, int &error) {
    UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        error = errno;
        return false;
    }
    return calls.syncDirectory(fd.get(), error);
}

// A directory that takes no new file (a copy goes elsewhere then).
bool RefusesNewFiles(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

std::unique_ptr<StagingFile> StagingFile::beside(const std::string &target,
                                                 const struct stat &original,
                                                 FileSystemCalls &calls, int &error) {
    RemoveLeftovers(DirectoryOf(target), SavePrefix(target));
    UniqueFd directory = OpenDirectory(DirectoryOf(target), error);
    if (!directory.valid()) return nullptr;
    std::string name;
    UniqueFd fd = MakeNamedTemp(directory.get(),
                                SavePrefix(target) + std::to_string(::getpid()) + "-", name, error);
    if (!fd.valid()) return nullptr;
    std::unique_ptr<StagingFile> staging(
        new StagingFile(std::move(fd), std::move(directory), name, calls));
    if (!TakeIdentity(staging->fd(), original, error)) return nullptr;  // the destructor unlinks
    return staging;
}

std::unique_ptr<StagingFile> StagingFile::anonymous(const std::string &target,
                                                    FileSystemCalls &calls, int &error) {
    UniqueFd fd = MakeUnnamedTemp(DirectoryOf(target), error);
    if (!fd.valid()) fd = MakeUnnamedTemp(TempDirectory(), error);
    if (!fd.valid()) return nullptr;
    return std::unique_ptr<StagingFile>(
        new StagingFile(std::move(fd), UniqueFd(), std::string(), calls));
}

void StagingFile::removeLeftoversIn(const std::string &directory) {
    RemoveLeftovers(directory, std::string());
}

void StagingFile::removeLeftovers(const std::string &target) {
    RemoveLeftovers(DirectoryOf(target), SavePrefix(target));
}

StagingFile::~StagingFile() {
    if (!name_.empty()) ::unlinkat(directory_.get(), name_.c_str(), 0);
}

std::unique_ptr<StagingFile> StagingFile::copyOf(const std::string &target, FileSystemCalls &calls,
                                                 int &error) {
    UniqueFd source(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!source.valid()) {
        error = errno;
        return nullptr;
    }
    std::string prefix = BaseNameOf(target).substr(0, kMaxNameInTemp) + kOldMark;
    std::string name, directory = DirectoryOf(target);
    UniqueFd held = OpenDirectory(directory, error), fd;
    if (held.valid()) fd = MakeNamedTemp(held.get(), prefix, name, error);
    if (!fd.valid() && RefusesNewFiles(error)) {
        directory = TempDirectory();
        held = OpenDirectory(directory, error);
        if (held.valid()) fd = MakeNamedTemp(held.get(), prefix, name, error);
    }
    if (!fd.valid()) return nullptr;
    std::unique_ptr<StagingFile> copy(
        new StagingFile(std::move(fd), std::move(held), name, calls));
    if (!CopyAll(source.get(), copy->fd(), calls, error) || !calls.sync(copy->fd(), error) ||
        !SyncDirectory(directory, calls, error))
        return nullptr;  // the destructor removes the part made
    return copy;
}

bool StagingFile::copyFrom(int source, int &error) {
    return CopyAll(source, fd(), calls_, error);
}

bool StagingFile::replace(const std::string &target, int &error) {
    if (!calls_.sync(fd(), error)) return false;
    if (!calls_.rename(directory_.get(), name_, BaseNameOf(target), error)) return false;
    name_.clear();
    // The rename is durable only once the directory is synced. When that
    // fails the new content is in place all the same: the save succeeded,
    // and a failed save would leave the program thinking the old content
    // is still there. The user is warned that a crash might yet undo it.
    int syncError = 0;
    if (!SyncDirectory(DirectoryOf(target), calls_, syncError))
        std::fprintf(stderr, "warning: %s was saved, but its directory could not be flushed (%s)\n",
                     target.c_str(), std::strerror(syncError));
    return true;
}

bool StagingFile::copyInto(int original, int &error) {
    struct stat mine {
    }, theirs{};
    if (::fstat(fd(), &mine) != 0 || ::fstat(original, &theirs) != 0) {
        error = errno;
        return false;
    }
    // Reserve the room first so that a full disk stops us before the
    // original is touched.
    if (mine.st_size > theirs.st_size &&
        ::fallocate(original, FALLOC_FL_KEEP_SIZE, 0, mine.st_size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS && errno != EINVAL) {
        error = errno;
        return false;
    }
    std::vector<char> buffer(kCopyChunk);
    for (off_t offset = 0; offset < mine.st_size;) {
        ssize_t n = ::pread(fd(), buffer.data(), buffer.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;  // the staged file shrank under us
            return false;
        }
        if (calls_.pwrite(original, buffer.data(), static_cast<size_t>(n), offset, error) !=
            static_cast<size_t>(n))
            return false;
        offset += n;
    }
    if (::ftruncate(original, mine.st_size) != 0) {
        error = errno;
        return false;
    }
    return calls_.sync(original, error);
}

}  // namespace win
