// SPDX-License-Identifier: MIT
// The new content of a file being written, held apart from the file until
// the handle is closed, so that a crash or a full disk never costs the old
// content.
//
// Two kinds:
//   - beside(): a named temporary ".<name>.tamsa-save-<pid>-XXXXXX" in the
//     file's own directory (made and renamed relative to the directory held
//     open, so a file whose path is as long as a path may be still has
//     one), created exclusively with mode 0600, then given
//     the original's owner and group and mode. It takes the file's place by
//     replace(): sync, rename over the file, sync the directory (a failure
//     of that last step is only warned about on stderr: the file is saved).
//     Making one removes those of the same file whose process no longer
//     runs (a save that was killed).
//   - anonymous(): an unnamed temporary (nothing can be left behind), in
//     the file's directory when the directory allows it (the same file
//     system, so a full disk shows while staging), else in $TMPDIR or /tmp.
//     Its content is copied over the original in place by copyInto(),
//     which keeps the file's inode: hard links, and files in directories we
//     cannot create a file in.
//
// copyInto() reserves the room first where the file system can, so a full
// disk is found before the original is touched; a crash or an I/O error in
// the middle of the copy can still leave the original part new, part old,
// which is why an in-place save first makes a copyOf() the old content.
//
// copyOf(): a whole copy of a file's content, flushed with its directory
// entry, named "<name>.tamsa-old-XXXXXX" beside the file so that a user
// finds it (in $TMPDIR or /tmp when the file's directory takes no new
// file). It is removed when destroyed, unless kept.
// FIXME: extended attributes and ACLs of the original are not carried over
// to a replacement.
#pragma once
#include <sys/stat.h>

#include <memory>
#include <string>

#include "core/files/FileSystemCalls.h"
#include "core/files/UniqueFd.h"

namespace win {

class StagingFile {
public:
    // Fails with EPERM when the original's owner or group cannot be given
    // to the temporary (the caller writes in place instead, which keeps
    // them), and with the host's error when no file can be made there.
    static std::unique_ptr<StagingFile> beside(const std::string &target,
                                               const struct stat &original, FileSystemCalls &calls,
                                               int &error);
    static std::unique_ptr<StagingFile> anonymous(const std::string &target, FileSystemCalls &calls,
                                                  int &error);
    // Fails with the host's error: EACCES when target cannot be read.
    static std::unique_ptr<StagingFile> copyOf(const std::string &target, FileSystemCalls &calls,
                                               int &error);
    // Removes the staging files beside target that saves cut off left: those
    // whose process no longer runs.
    static void removeLeftovers(const std::string &target);
    // The same for every file of a directory: the staging files in it that
    // writes cut off left behind (their process is gone).
    static void removeLeftoversIn(const std::string &directory);
    ~StagingFile();  // removes a named temporary that has not replaced its file
    StagingFile(const StagingFile &) = delete;
    StagingFile &operator=(const StagingFile &) = delete;

    int fd() const { return fd_.get(); }
    // A named temporary that has not (yet) taken its file's place.
    bool named() const { return !name_.empty(); }
    // Copies the whole content of source (read with pread) to the start.
    bool copyFrom(int source, int &error);
    // Puts a named temporary in target's place. After a failed rename the
    // temporary is still there, so the caller may copyInto() instead.
    bool replace(const std::string &target, int &error);
    // Writes the content over original from its start and cuts it there.
    bool copyInto(int original, int &error);
    // The named file stays when this goes.
    void keep() { name_.clear(); }

private:
    StagingFile(UniqueFd fd, UniqueFd directory, std::string name, FileSystemCalls &calls)
        : fd_(std::move(fd)), directory_(std::move(directory)), name_(std::move(name)),
          calls_(calls) {}

    UniqueFd fd_;
    UniqueFd directory_;  // where a named file is, held open: its name is relative to it
    std::string name_;    // empty for an anonymous file and after replace()
    FileSystemCalls &calls_;
};

}  // namespace win
