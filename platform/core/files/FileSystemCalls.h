// SPDX-License-Identifier: MIT
// The host calls that change files, in one place so that tests can make
// the disk fill up or a rename or a sync fail. Every byte the file layer
// writes (staged content, copies, in-place updates) passes through write()
// or pwrite(); renames over a file and syncs likewise.
//
// Errors come back through an out-parameter rather than errno, because a
// destructor that runs before the caller looks (a close, an unlink) may
// change errno.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "core/files/UniqueFd.h"

namespace win {

class FileSystemCalls {
public:
    // Writes all of count bytes, retrying short writes and EINTR. Returns
    // the bytes written; fewer than count means error holds the cause.
    size_t write(int fd, const void *data, size_t count, int &error);
    size_t pwrite(int fd, const void *data, size_t count, off_t offset, int &error);
    // Renames from over to, both names relative to the directory open as
    // directoryFd (so that no path longer than the target's is needed).
    bool rename(int directoryFd, const std::string &from, const std::string &to, int &error);
    // Closes fd (a host close error comes back: some file systems report a
    // deferred write error only here).
    bool close(UniqueFd &fd, int &error);
    // fsync; a file system that cannot sync a directory (EINVAL) counts as
    // synced.
    bool sync(int fd, int &error);
    // The sync of a directory, after a file was made or renamed in it.
    bool syncDirectory(int fd, int &error);

    // Injected faults. After failWritesAfter(n), n more bytes reach the
    // disk and every write after them fails with ENOSPC (n < 0: never).
    // failRename makes renames fail with the error given (0: not at all);
    // failClose does the same to closes, after the descriptor is closed;
    // failSync and failDirectorySync make those calls fail with EIO.
    void failWritesAfter(long long bytes) { writeBudget_ = bytes; }
    void failRename(int error) { renameError_ = error; }
    void failClose(int error) { closeError_ = error; }
    void failSync(bool fail) { failSync_ = fail; }
    void failDirectorySync(bool fail) { failDirectorySync_ = fail; }
    void reset();

private:
    // How many of count bytes the injected budget lets through now.
    size_t allowance(size_t count) const;
    void spend(size_t bytes);

    long long writeBudget_ = -1;
    int renameError_ = 0;
    int closeError_ = 0;
    bool failSync_ = false;
    bool failDirectorySync_ = false;
};

}  // namespace win
