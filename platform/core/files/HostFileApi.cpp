// SPDX-License-Identifier: MIT
// The host file services of win/host.h: the program's state directory and
// the files of a directory.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/files/DirectoryListing.h"
#include "core/files/DosError.h"
#include "core/files/FileTable.h"
#include "core/files/StagingFile.h"
#include "win/host.h"

namespace {

void NoteFailure(int hostError) {
    win::FileTable::instance().noteFailure(win::DosErrorFromErrno(hostError), hostError);
}

// $XDG_STATE_HOME when it is an absolute path, else $HOME/.local/state.
bool StateBase(std::string &base) {
    const char *state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') {
        base = state;
        return true;
    }
    const char *home = std::getenv("HOME");
    if (!home || home[0] != '/') return false;
    base = std::string(home) + "/.local/state";
    return true;
}

// Makes each missing directory of the path; the last one with `mode`,
// those above it with 0755 as mkdir -p would (less the umask).
bool MakeDirectories(const std::string &path, mode_t mode) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        bool last = slash == std::string::npos;
        std::string part = last ? path : path.substr(0, slash);
        if (::mkdir(part.c_str(), last ? mode : 0755) != 0 && errno != EEXIST) {
            NoteFailure(errno);
            return false;
        }
        if (last) break;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        NoteFailure(errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        NoteFailure(ENOTDIR);
        return false;
    }
    return true;
}

}  // namespace

int GetStateDirectory(LPSTR out, int size) {
    if (!out || size <= 0) return 0;
    out[0] = '\0';
    std::string base;
    if (!StateBase(base)) {
        NoteFailure(ENOENT);
        return 0;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string path = base + "/tamsa-edit";
    if (path.size() + 1 > static_cast<size_t>(size)) {
        NoteFailure(ENAMETOOLONG);
        return 0;
    }
    if (!MakeDirectories(path, 0700)) return 0;
    // Its files are written beside themselves; a write cut off leaves one.
    win::StagingFile::removeLeftoversIn(path);
    std::memcpy(out, path.c_str(), path.size() + 1);
    return static_cast<int>(path.size());
}

BOOL EnumDirectoryFiles(LPCSTR hostDirectory, LPCSTR pattern, DIRFILEPROC proc, void *data) {
    if (!hostDirectory || !pattern || !proc) return FALSE;
    int fd = ::open(hostDirectory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *directory = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!directory) {
        NoteFailure(errno);
        if (fd >= 0) ::close(fd);
        return FALSE;
    }
    while (dirent *entry = ::readdir(directory)) {
        if (!win::MatchPattern(pattern, entry->d_name)) continue;
        struct stat status {};
        if (::fstatat(fd, entry->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode)) continue;
        if (!proc(entry->d_name, data)) break;
    }
    ::closedir(directory);
    return TRUE;
}
