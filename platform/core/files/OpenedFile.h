// SPDX-License-Identifier: MIT
// One open file behind a handle of the file layer.
//
// Reading handles, and writing handles on things that are not regular
// files (devices) or on write-only files, work straight on the host file
// ("direct"). Writing handles on regular files stage what is written
// (core/files/StagingFile.h) and put it in place at close:
//   - "replace": a temporary beside the file renamed over it (the usual case);
//   - "in place": the staged content copied over the file itself, which
//     keeps its inode (a file with several hard links, a directory where no
//     file can be created, an owner we cannot give a new file), while a
//     whole copy of the old content stands beside it.
// The staging starts at the first write (or at open for a file being
// created, whose old content is gone from the start) as a copy of the
// file's content, so reads, seeks and partial overwrites behave as on the
// file itself. Reading handles read ahead (core/files/ReadAhead.h). A
// write that fails marks the handle failed: the close then drops the
// staged content, leaves the file as it was (a file the open made is
// removed again) and reports failure.
#pragma once
#include <sys/stat.h>

#include <memory>
#include <string>

#include "core/files/FileSystemCalls.h"
#include "core/files/ReadAhead.h"
#include "core/files/StagingFile.h"
#include "core/files/UniqueFd.h"

namespace win {

class OpenedFile {
public:
    enum class Access { Read, Write, ReadWrite };
    enum class Method { Direct, Replace, InPlace };

    // A direct handle on fd.
    OpenedFile(UniqueFd fd, Access access, FileSystemCalls &calls);
    // A staged handle. fd is the file opened for writing (and for reading
    // too unless startEmpty); target is where links lead; status its state
    // at open. startEmpty: the old content is gone (a file being created).
    OpenedFile(UniqueFd fd, Access access, Method method, std::string target,
               const struct stat &status, bool startEmpty, FileSystemCalls &calls);
    OpenedFile(const OpenedFile &) = delete;
    OpenedFile &operator=(const OpenedFile &) = delete;

    // A staged handle whose old content is gone stages at once, so that
    // reads see an empty file; the error is the host's.
    bool begin(int &error);
    long read(void *buffer, size_t count);  // bytes, 0 at the end, -1 on error (errno set)
    // Bytes written; fewer than count (or -1 when none) on failure. A count
    // of 0 cuts the file at the current position.
    long write(const void *data, size_t count);
    long long seek(long long offset, int origin);  // the new position or -1 (errno set)
    // Completes the file; false (error set) when it could not be.
    bool close(int &error);
    // The file was made by this open (it did not exist): a close that
    // cannot complete it removes it again, as though it had never been.
    void madeByOpen() { madeByOpen_ = true; }

    int hostFd() const { return fd_.get(); }
    // The errno of the first failed write (0 while all is well).
    int failure() const { return failure_; }
    Method method() const { return method_; }

private:
    int activeFd() const { return staging_ ? staging_->fd() : fd_.get(); }
    bool staged() const { return method_ != Method::Direct; }
    bool ensureStaging(int &error);
    bool truncateHere(int &error);
    void fail(int error);
    bool closeDirect(int &error);
    bool commit(int &error);
    bool commitInPlace(int &error);
    void removeMadeFile();

    UniqueFd fd_;
    Access access_;
    Method method_;
    std::string target_;
    struct stat status_ {};
    bool startEmpty_ = false;
    bool madeByOpen_ = false;
    FileSystemCalls &calls_;
    std::unique_ptr<StagingFile> staging_;
    ReadAhead ahead_;  // used by reading handles only
    bool dirty_ = false;  // something must reach the file at close
    int failure_ = 0;     // the first failure's errno; 0 while all is well
    bool renamed_ = false;  // the staged content has taken the file's place
};

}  // namespace win
