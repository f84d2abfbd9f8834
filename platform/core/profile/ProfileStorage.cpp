// Sections: the path; reading; replacing.
#include "core/profile/ProfileStorage.h"

#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace win {

// --- the path ----------------------------------------------------------------

std::optional<std::string> ProfileStorage::Path() {
    // The environment's string is copied into base here, so the result does not depend on later
    // changes to the environment.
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
            // getpwuid_r returns 0 with found left null when the user has no entry, so both are
            // tested. The strings of entry lie in buffer, and base takes its own copy before
            // buffer goes.
            if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
                !found->pw_dir || found->pw_dir[0] != '/')
                return std::nullopt;
            base = found->pw_dir;
        }
        // Only a home directory gets this part: a home of /home/u gives /home/u/.config, while an
        // XDG_CONFIG_HOME of /cfg is used as it stands.
        base += "/.config";
    }
    return base + "/tamsa-edit/win.ini";
}

// --- reading -----------------------------------------------------------------

ProfileStorage::Read ProfileStorage::ReadFile(const std::string &path, std::string &text) {
    text.clear();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // ENOTDIR means that a part of the path is no directory, so no profile can be there; that
    // counts as Missing like ENOENT.
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? Read::Missing : Read::Failed;
    char buffer[8192];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            // Drops what was read before the error, so the caller cannot take part of a profile
            // for the whole.
            text.clear();
            return Read::Failed;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return Read::Ok;
}

// --- replacing ---------------------------------------------------------------

bool ProfileStorage::MakeDirectories(const std::string &dir) {
    struct stat info;
    if (stat(dir.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    size_t slash = dir.find_last_of('/');
    // Parents come first: for /a/b/c the calls go up to /a, whose slash at 0 ends the recursion,
    // and the directories are made on the way back.
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(dir.substr(0, slash)))
        return false;
    // EEXIST covers another process making the directory between the stat and this call.
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool ProfileStorage::WriteAll(int fd, const std::string &text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked, so done moves on by what was taken and the loop
        // sends the rest.
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

bool ProfileStorage::ReplaceFile(const std::string &path, const std::string &text) {
    // A profile that is a symbolic link is replaced where the link points.
    std::string target = path;
    struct stat info;
    // lstat sees the link itself. Renaming over the link would put a plain file in its place. A
    // link whose target is missing makes realpath fail, and nothing is written.
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved)) return false;
        target = resolved;
    }
    size_t slash = target.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : target.substr(0, slash);
    if (!MakeDirectories(dir)) return false;

    // A read-only profile stays as it is, as a read-only file does: the
    // rename below would replace it all the same, even for root.
    mode_t mode = 0644;
    if (stat(target.c_str(), &info) == 0) {
        if (!(info.st_mode & S_IWUSR) || access(target.c_str(), W_OK) != 0) return false;
        // Keeps the permission bits of the old file and drops the file type bits.
        mode = info.st_mode & 07777;
    }
    // The same directory means the same file system, which rename needs.
    std::string temporary = dir + "/.win.ini.XXXXXX";
    // Fills in the X's within the string itself, so the rename and unlink below use the real name.
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp creates the file with mode 0600, hence the fchmod. The data is flushed before the
    // rename, so that a crash cannot leave the profile's name on unwritten data.
    bool written = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    // close stands first so that it runs even when the writing failed.
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; the new profile is in place either way.
    int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

}  // namespace win
