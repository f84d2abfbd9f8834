// SPDX-License-Identifier: MIT
// Read-ahead for a file opened only for reading: the host is asked for
// kChunk bytes at a time and small reads are served from what came back,
// so a reader taking 1 KB pieces costs one system call per 64 KB. Reads of
// at least half of kChunk go straight to the host once nothing is held:
// reading ahead would only copy their bytes once more.
//
// The host file's position runs ahead of the caller's by held() bytes;
// resync() moves it back and drops what is held, before anything that
// depends on the position.
#pragma once
#include <cstddef>
#include <memory>

namespace win {

class ReadAhead {
public:
    static constexpr size_t kChunk = 65536;

    // Bytes read into buffer, 0 at the end, -1 on an error before any byte.
    long read(int fd, void *buffer, size_t count);
    size_t held() const { return end_ - begin_; }
    // Puts the host position where the caller believes it is; false (and
    // nothing dropped) when the host cannot move back (a pipe).
    bool resync(int fd);

private:
    bool haveChunk();

    std::unique_ptr<char[]> chunk_;  // made at the first small read
    size_t begin_ = 0, end_ = 0;     // what is held: chunk_[begin_, end_)
};

}  // namespace win
