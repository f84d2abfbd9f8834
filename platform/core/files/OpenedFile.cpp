// SPDX-License-Identifier: MIT
// Sections: construction; reading, writing and seeking; staging; closing.
#include "core/files/OpenedFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace win {
namespace {

// Renames a file system refuses while a copy in place would still work: a
// sticky directory, a mount point, a file on another file system.
bool RenameRefused(int error) {
    return error == EPERM || error == EACCES || error == EBUSY || error == EXDEV;
}

bool IsRegular(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

OpenedFile::OpenedFile(UniqueFd fd, Access access, FileSystemCalls &calls)
    : fd_(std::move(fd)), access_(access), method_(Method::Direct), calls_(calls) {}

OpenedFile::OpenedFile(UniqueFd fd, Access access, Method method, std::string target,
                       const struct stat &status, bool startEmpty, FileSystemCalls &calls)
    : fd_(std::move(fd)),
      access_(access),
      method_(method),
      target_(std::move(target)),
      status_(status),
      startEmpty_(startEmpty),
      calls_(calls),
      dirty_(startEmpty) {}

bool OpenedFile::begin(int &error) {
    return !startEmpty_ || !staged() || ensureStaging(error);
}

void OpenedFile::fail(int error) {
    if (failure_ == 0) failure_ = error != 0 ? error : EIO;
}

long OpenedFile::read(void *buffer, size_t count) {
    if (access_ == Access::Write) {
        errno = EBADF;  // as the host says of a descriptor not open for reading
        return -1;
    }
    if (access_ == Access::Read) return ahead_.read(fd_.get(), buffer, count);
    char *out = static_cast<char *>(buffer);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(activeFd(), out + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done > 0 ? static_cast<long>(done) : -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
}

long OpenedFile::write(const void *data, size_t count) {
    if (access_ == Access::Read || failure_ != 0) return -1;
    int error = 0;
    if (staged() && !ensureStaging(error)) {
        fail(error);
        return -1;
    }
    dirty_ = true;
    if (count == 0) {
        if (truncateHere(error)) return 0;
        fail(error);
        return -1;
    }
    size_t written = calls_.write(activeFd(), data, count, error);
    if (written < count) {
        fail(error);
        return written > 0 ? static_cast<long>(written) : -1;
    }
    return static_cast<long>(written);
}

bool OpenedFile::truncateHere(int &error) {
    off_t here = ::lseek(activeFd(), 0, SEEK_CUR);
    if (here < 0) {
        if (errno == ESPIPE) return true;  // a pipe or terminal has nothing to cut
        error = errno;
        return false;
    }
    if (!IsRegular(activeFd())) return true;  // nor has a device
    if (::ftruncate(activeFd(), here) != 0) {
        error = errno;
        return false;
    }
    return true;
}

long long OpenedFile::seek(long long offset, int origin) {
    static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) {
        errno = EINVAL;
        return -1;
    }
    if (!ahead_.resync(activeFd())) return -1;
    off_t before = ::lseek(activeFd(), 0, SEEK_CUR);
    off_t after = ::lseek(activeFd(), static_cast<off_t>(offset), kWhence[origin]);
    if (after < 0) return -1;
    if (after > INT32_MAX) {  // not expressible in the 32-bit result
        ::lseek(activeFd(), before, SEEK_SET);
        errno = EOVERFLOW;
        return -1;
    }
    return after;
}

bool OpenedFile::ensureStaging(int &error) {
    if (staging_) return true;
    off_t here = startEmpty_ ? 0 : ::lseek(fd_.get(), 0, SEEK_CUR);
    if (here < 0) {
        error = errno;
        return false;
    }
    if (method_ == Method::Replace) {
        staging_ = StagingFile::beside(target_, status_, calls_, error);
        if (!staging_ && error != EACCES && error != EPERM && error != EROFS) return false;
        if (!staging_) method_ = Method::InPlace;  // no new file can stand in for this one
    }
    if (!staging_) staging_ = StagingFile::anonymous(target_, calls_, error);
    if (!staging_) return false;
    error = 0;
    if ((!startEmpty_ && !staging_->copyFrom(fd_.get(), error)) ||
        ::lseek(staging_->fd(), here, SEEK_SET) < 0) {
        if (error == 0) error = errno;
        staging_.reset();
        return false;
    }
    return true;
}

bool OpenedFile::close(int &error) {
    bool ok = staged() ? commit(error) : closeDirect(error);
    staging_.reset();
    // Once the new content has been renamed into place, fd_ is only the
    // old file's: what its close says cannot undo the save.
    int closeError = 0;
    if (!calls_.close(fd_, closeError) && ok) {
        if (renamed_) {
            std::fprintf(stderr, "warning: %s was saved, but closing the old file failed (%s)\n",
                         target_.c_str(), std::strerror(closeError));
        } else {
            error = closeError;
            ok = false;
        }
    }
    if (!ok && madeByOpen_) removeMadeFile();
    return ok;
}

// Only while the name still leads to the empty file the open made: a file
// someone put there since is theirs.
void OpenedFile::removeMadeFile() {
    struct stat now {};
    if (::lstat(target_.c_str(), &now) == 0 && now.st_dev == status_.st_dev &&
        now.st_ino == status_.st_ino && now.st_size == 0)
        ::unlink(target_.c_str());
}

bool OpenedFile::closeDirect(int &error) {
    if (failure_ != 0) {
        error = failure_;
        return false;
    }
    if (access_ != Access::Read && dirty_ && IsRegular(fd_.get()))
        return calls_.sync(fd_.get(), error);
    return true;
}

bool OpenedFile::commit(int &error) {
    if (failure_ != 0) {
        error = failure_;
        return false;
    }
    if (!dirty_) return true;  // nothing was written: the file stays as it is
    if (!ensureStaging(error)) return false;
    if (method_ == Method::InPlace) return commitInPlace(error);
    if (staging_->replace(target_, error)) return renamed_ = true;
    if (staging_->named() && RenameRefused(error)) return commitInPlace(error);
    return false;
}

// A crash in the middle of a copy over the file would leave it part old,
// part new, so a whole copy of the old content stands beside it until the
// new content is in and flushed; a failed copy puts the old content back
// from it, and the copy stays when even that fails. A file we may write
// but not read has no old content we could keep.
bool OpenedFile::commitInPlace(int &error) {
    std::unique_ptr<StagingFile> old = StagingFile::copyOf(target_, calls_, error);
    if (!old && error != EACCES) return false;
    if (staging_->copyInto(fd_.get(), error)) return true;  // the copy goes with `old`
    int ignored = 0;
    if (old && !old->copyInto(fd_.get(), ignored)) old->keep();
    return false;
}

}  // namespace win
