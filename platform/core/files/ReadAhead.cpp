// SPDX-License-Identifier: MIT
#include "core/files/ReadAhead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace win {
namespace {

// Serves small reads from one held chunk and passes large ones directly to the descriptor,
// repeating a call that a signal interrupted. read() drains what is held before it asks the host
// again, so bytes stay in order. The held bytes carry no record of their descriptor, so successive
// calls must pass the same one.
long ReadOnce(int fd, void *buffer, size_t count) {
    for (;;) {
        ssize_t n = ::read(fd, buffer, count);
        if (n < 0 && errno == EINTR) continue;
        return static_cast<long>(n);
    }
}

}  // namespace

bool ReadAhead::haveChunk() {
    if (!chunk_) chunk_.reset(new (std::nothrow) char[kChunk]);
    return chunk_ != nullptr;
}

long ReadAhead::read(int fd, void *buffer, size_t count) {
    char *out = static_cast<char *>(buffer);
    size_t done = 0;
    while (done < count) {
        if (held() == 0) {
            // A large read, or no room to read ahead: straight from the host.
            const bool direct = count - done >= kChunk / 2 || !haveChunk();
            long n = direct ? ReadOnce(fd, out + done, count - done)
                            : ReadOnce(fd, chunk_.get(), kChunk);
            // Bytes already delivered win over the error: the caller gets a short count, and since
            // nothing is held, a later call asks the host again.
            if (n < 0) return done > 0 ? static_cast<long>(done) : -1;
            if (n == 0) break;  // the end of the file
            if (direct) {
                done += static_cast<size_t>(n);
                continue;
            }
            begin_ = 0;
            end_ = static_cast<size_t>(n);
        }
        size_t take = std::min(held(), count - done);
        std::memcpy(out + done, chunk_.get() + begin_, take);
        begin_ += take;
        done += take;
    }
    return static_cast<long>(done);
}

bool ReadAhead::resync(int fd) {
    if (held() == 0) return true;
    // After 65536 bytes fetched and 1024 handed out, this moves back 64512. The cast precedes the
    // minus because held() is unsigned.
    if (::lseek(fd, -static_cast<off_t>(held()), SEEK_CUR) < 0) return false;
    begin_ = end_ = 0;
    return true;
}

}  // namespace win
