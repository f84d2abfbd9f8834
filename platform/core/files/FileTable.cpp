// SPDX-License-Identifier: MIT
#include "core/files/FileTable.h"

namespace win {

// Keeps open files under integer handles: add() takes ownership, find() lends a pointer, and
// remove() hands ownership back.
FileTable &FileTable::instance() {
    static FileTable table;
    return table;
}

int FileTable::add(std::unique_ptr<OpenedFile> file) {
    // With at most 512 of 32767 numbers in use, the search below always finds a free one.
    if (files_.size() >= kMaxOpen) return -1;
    while (files_.count(next_)) next_ = next_ == kMaxHandle ? 1 : next_ + 1;
    int handle = next_;
    next_ = next_ == kMaxHandle ? 1 : next_ + 1;
    files_.emplace(handle, std::move(file));
    return handle;
}

OpenedFile *FileTable::find(int handle) {
    auto it = files_.find(handle);
    return it == files_.end() ? nullptr : it->second.get();
}

std::unique_ptr<OpenedFile> FileTable::remove(int handle) {
    auto it = files_.find(handle);
    if (it == files_.end()) return nullptr;
    // Moved out first, so erasing the entry does not destroy the file.
    std::unique_ptr<OpenedFile> file = std::move(it->second);
    files_.erase(it);
    return file;
}

}  // namespace win
