// SPDX-License-Identifier: MIT
// The open files of the process by handle, and the host calls they share.
// This is the one owner of the file layer's state: the C functions of the
// file API and the test hooks reach it through instance().
//
// Handles are small positive ints of our own, not host descriptors. A
// handle is never given to a second file while the first is open; numbers
// are handed out in rising order and wrap around at kMaxHandle.
// Used from the message-loop thread only; nothing here is locked.
#pragma once
#include <map>
#include <memory>

#include "core/files/FileSystemCalls.h"
#include "core/files/OpenedFile.h"
#include "win/types.h"

namespace win {

class FileTable {
public:
    static constexpr int kMaxHandle = 0x7FFF;
    static constexpr size_t kMaxOpen = 512;

    static FileTable &instance();

    // The handle now naming file, or -1 when too many files are open.
    int add(std::unique_ptr<OpenedFile> file);
    OpenedFile *find(int handle);
    std::unique_ptr<OpenedFile> remove(int handle);
    size_t openCount() const { return files_.size(); }
    FileSystemCalls &calls() { return calls_; }

    // The cause of the last failed file call: its DOS error number and the
    // errno behind it (0 when the layer refused by itself).
    void noteFailure(WORD dosError, int hostError) { lastError_ = {dosError, hostError}; }
    DWORD lastError() const {
        return static_cast<DWORD>(lastError_.dos) |
               static_cast<DWORD>(static_cast<WORD>(lastError_.host)) << 16;
    }

private:
    std::map<int, std::unique_ptr<OpenedFile>> files_;
    int next_ = 1;
    FileSystemCalls calls_;
    struct {
        WORD dos = 0;
        int host = 0;
    } lastError_;
};

}  // namespace win
