// SPDX-License-Identifier: MIT
// Opening a file that is read whole, such as those read before the window
// opens (the profile, font files): without waiting on it (the open of a
// FIFO would wait for a writer) and only when it is a regular file of a
// bounded size, so that neither a pipe nor a device (a link to /dev/zero)
// nor a directory can hold up or fill the program. Header-only, for the
// font module too.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "core/files/UniqueFd.h"

namespace win {

enum class BoundedOpen { Opened, Missing, Failed, Refused };

// why: for Refused, the reason in words ("it is a pipe"); for Failed, the
// errno is left in errno.
inline BoundedOpen OpenBoundedFile(const std::string &path, long long maxBytes, UniqueFd &fd,
                                   const char *&why) {
    fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid())
        return errno == ENOENT || errno == ENOTDIR ? BoundedOpen::Missing : BoundedOpen::Failed;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return BoundedOpen::Failed;
    why = S_ISDIR(info.st_mode)     ? "it is a directory"
          : S_ISFIFO(info.st_mode)  ? "it is a pipe"
          : S_ISSOCK(info.st_mode)  ? "it is a socket"
          : !S_ISREG(info.st_mode)  ? "it is a device"
          : info.st_size > maxBytes ? "it is too large"
                                    : nullptr;
    if (!why) return BoundedOpen::Opened;
    fd.reset();
    return BoundedOpen::Refused;
}

}  // namespace win
