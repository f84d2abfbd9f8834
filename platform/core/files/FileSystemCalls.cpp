// SPDX-License-Identifier: MIT
#include "core/files/FileSystemCalls.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace win {

// Passes writes, renames, closes and syncs to the host, with injected faults able to fail each.
// Both write loops ask allowance() for the next chunk, then charge spend() with what the host
// took, so one budget runs down across calls and descriptors. With 10 bytes left, a 16-byte write
// can pass on only 10, then gets a chunk of 0 and returns 10 with ENOSPC. error is set only on
// failure, so the return value must be checked first.
size_t FileSystemCalls::allowance(size_t count) const {
    if (writeBudget_ < 0) return count;
    // The budget is not negative here, so the unsigned comparison is exact; it is narrowed to
    // size_t only when below count, so it fits.
    return static_cast<unsigned long long>(writeBudget_) < count ? static_cast<size_t>(writeBudget_)
                                                                 : count;
}

void FileSystemCalls::spend(size_t bytes) {
    // bytes never exceeds the chunk allowed, so the budget stops at 0; below that it would mean
    // unlimited.
    if (writeBudget_ >= 0) writeBudget_ -= static_cast<long long>(bytes);
}

size_t FileSystemCalls::write(int fd, const void *data, size_t count, int &error) {
    const char *bytes = static_cast<const char *>(data);
    size_t done = 0;
    while (done < count) {
        size_t chunk = allowance(count - done);
        if (chunk == 0) {
            error = ENOSPC;
            return done;
        }
        ssize_t n = ::write(fd, bytes + done, chunk);
        if (n < 0) {
            // An interrupted call wrote nothing, so the same chunk is retried uncharged.
            if (errno == EINTR) continue;
            error = errno;
            return done;
        }
        if (n == 0) {  // a device that takes nothing: treat as full
            error = ENOSPC;
            return done;
        }
        spend(static_cast<size_t>(n));
        done += static_cast<size_t>(n);
    }
    return done;
}

size_t FileSystemCalls::pwrite(int fd, const void *data, size_t count, off_t offset, int &error) {
    const char *bytes = static_cast<const char *>(data);
    size_t done = 0;
    while (done < count) {
        size_t chunk = allowance(count - done);
        if (chunk == 0) {
            error = ENOSPC;
            return done;
        }
        // pwrite leaves the descriptor's position alone, so each round must add done to the offset
        // itself.
        ssize_t n = ::pwrite(fd, bytes + done, chunk, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return done;
        }
        if (n == 0) {
            error = ENOSPC;
            return done;
        }
        spend(static_cast<size_t>(n));
        done += static_cast<size_t>(n);
    }
    return done;
}

bool FileSystemCalls::rename(int directoryFd, const std::string &from, const std::string &to,
                             int &error) {
    // Checked before the host call, so an injected failure leaves both names untouched.
    if (renameError_ != 0) {
        error = renameError_;
        return false;
    }
    if (::renameat(directoryFd, from.c_str(), directoryFd, to.c_str()) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool FileSystemCalls::close(UniqueFd &fd, int &error) {
    if (fd.close() != 0) {
        error = errno;
        return false;
    }
    if (closeError_ != 0) {
        error = closeError_;
        return false;
    }
    return true;
}

bool FileSystemCalls::sync(int fd, int &error) {
    if (failSync_) {
        error = EIO;
        return false;
    }
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        if (errno == EINVAL || errno == EROFS) return true;  // nothing this object can sync
        error = errno;
        return false;
    }
    return true;
}

bool FileSystemCalls::syncDirectory(int fd, int &error) {
    if (failDirectorySync_) {
        error = EIO;
        return false;
    }
    // Goes through sync(), so failSync makes directory syncs fail too.
    return sync(fd, error);
}

void FileSystemCalls::reset() {
    writeBudget_ = -1;
    renameError_ = 0;
    closeError_ = 0;
    failSync_ = false;
    failDirectorySync_ = false;
}

}  // namespace win
