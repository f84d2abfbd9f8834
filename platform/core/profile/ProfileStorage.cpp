// SPDX-License-Identifier: MIT
// Sections: the path; reading; replacing.
#include "core/profile/ProfileStorage.h"

#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/files/BoundedFile.h"
#include "core/files/FilePath.h"
#include "core/files/FileTable.h"
#include "core/files/StagingFile.h"
#include "core/files/UniqueFd.h"

namespace win {

// --- the path ----------------------------------------------------------------

std::optional<std::string> ProfileStorage::Path() {
    // Only an absolute path counts. An unset, empty or relative value falls through to HOME, then
    // to the password database, so the profile's place does not depend on the current directory.
    // With HOME "/home/u" the base becomes "/home/u/.config".
    const char *config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char *home = std::getenv("HOME");
        if (home && home[0] == '/') {
            base = home;
        } else {
            passwd entry{}, *found = nullptr;
            std::vector<char> buffer(16384);
            // A user without an entry gives a result of 0 with found null, so both are tested. The
            // directory's text lives in buffer, hence the copy into base before this block ends.
            if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
                !found->pw_dir || found->pw_dir[0] != '/')
                return std::nullopt;
            base = found->pw_dir;
        }
        base += "/.config";
    }
    return base + "/tamsa-edit/win.ini";
}

// --- reading -----------------------------------------------------------------

namespace {

// Says why a profile is not read, once while the reason stays the same
// (the profile is read afresh at every call).
void ReportRefused(const std::string &path, const char *why) {
    static std::string reported;
    // Only the latest path and reason are remembered, so two reasons that alternate are reported
    // each time.
    if (reported == path + '\n' + why) return;
    reported = path + '\n' + why;
    std::fprintf(stderr, "tamsa-edit: the profile %s is not read (%s); the defaults are used\n",
                 path.c_str(), why);
}

}  // namespace

ProfileStorage::Read ProfileStorage::ReadFile(const std::string &path, std::string &text) {
    text.clear();
    UniqueFd fd;
    const char *why = nullptr;
    switch (OpenBoundedFile(path, kMaxBytes, fd, why)) {
        case BoundedOpen::Missing:
            return Read::Missing;
        case BoundedOpen::Failed:
            return Read::Failed;
        case BoundedOpen::Refused:
            ReportRefused(path, why);
            return Read::Refused;
        case BoundedOpen::Opened:
            break;
    }
    char buffer[8192];
    for (;;) {
        ssize_t got = read(fd.get(), buffer, sizeof buffer);
        // A signal that interrupts the read is no failure; the same read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            text.clear();
            return Read::Failed;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
        // The size checked at opening may be out of date. Checking after each append lets the text
        // pass the limit by at most one buffer before it is dropped, and the caller gets no
        // partial profile.
        if (static_cast<long long>(text.size()) > kMaxBytes) {  // it grew while being read
            text.clear();
            ReportRefused(path, "it is too large");
            return Read::Refused;
        }
    }
    return Read::Ok;
}

// --- replacing ---------------------------------------------------------------

bool ProfileStorage::MakeDirectories(const std::string &dir) {
    struct stat info;
    if (stat(dir.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    size_t slash = dir.find_last_of('/');
    // Parents are made first: for "/a/b/c" the call recurses to "/a/b", then "/a". The test for
    // slash above 0 stops it at the root.
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(dir.substr(0, slash)))
        return false;
    // EEXIST counts as success because another process may create the directory between the stat
    // and this call.
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool ProfileStorage::ReplacedPath(const std::string &path, std::string &target) {
    target = path;
    struct stat info;
    // A rename onto a symbolic link would replace the link itself, so the file it leads to becomes
    // the target. A link that leads nowhere cannot be resolved and gives false.
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved)) return false;
        target = resolved;
    }
    return true;
}

bool ProfileStorage::ReplaceFile(const std::string &path, const std::string &text) {
    std::string target;
    if (!ReplacedPath(path, target)) return false;
    // Taken from the resolved target, so the directory made and examined is the one the file
    // really lives in.
    std::string dir = DirectoryOf(target);
    if (!MakeDirectories(dir)) return false;

    // A read-only profile stays as it is, as a read-only file does: the
    // rename would replace it all the same, even for root. Nor is anything
    // but a file replaced.
    struct stat original {};
    if (stat(target.c_str(), &original) == 0) {
        // The mode bit is tested as well as access(), since access() can grant root writing to a
        // file without write permission.
        if (!S_ISREG(original.st_mode) || !(original.st_mode & S_IWUSR) ||
            access(target.c_str(), W_OK) != 0)
            return false;
    } else {
        struct stat directory {};
        // A new file has no attributes to copy, so they are made up here: the user's own, mode
        // 0644, and the directory's group when its set-group-ID bit is on, as a file created there
        // normally gets.
        bool inherits = stat(dir.c_str(), &directory) == 0 && (directory.st_mode & S_ISGID);
        original.st_uid = geteuid();
        original.st_gid = inherits ? directory.st_gid : getegid();
        original.st_mode = S_IFREG | 0644;
    }
    FileSystemCalls &calls = FileTable::instance().calls();
    int error = 0;
    std::unique_ptr<StagingFile> staging = StagingFile::beside(target, original, calls, error);
    // The order matters: replace runs only after every byte was written, so a short write leaves
    // the old profile in place.
    return staging && calls.write(staging->fd(), text.data(), text.size(), error) == text.size() &&
           staging->replace(target, error);
}

void ProfileStorage::RemoveLeftovers() {
    std::optional<std::string> path = Path();
    std::string target;
    // The link is resolved as in ReplaceFile, because staging files are made beside the target and
    // not beside the link.
    if (path && ReplacedPath(*path, target)) StagingFile::removeLeftovers(target);
}

}  // namespace win
