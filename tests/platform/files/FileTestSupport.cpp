// SPDX-License-Identifier: MIT
#include "platform/files/FileTestSupport.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace filetest {
namespace fs = std::filesystem;

namespace {
// Serves as both the user and the group id, and is used when the tests run as root.
constexpr uid_t kNobody = 65534;
}

TempTree::TempTree() {
    // With a null buffer getcwd allocates the text, so it has to be freed. If it fails,
    // savedDirectory_ stays empty and the destructor changes no directory.
    char *cwd = ::getcwd(nullptr, 0);
    if (cwd) savedDirectory_ = cwd;
    std::free(cwd);
    // mkdtemp overwrites the six X's in place, so this must be a writable array. It creates the
    // directory with mode 0700.
    char pattern[] = "/tmp/tamsa-files-XXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    ::chmod(root_.c_str(), 0755);  // the unprivileged parts must get in
}

TempTree::~TempTree() {
    // The process leaves the tree before it is removed. Failing that, the run is aborted, since
    // later tests would start in a directory that is gone.
    if (!savedDirectory_.empty() && ::chdir(savedDirectory_.c_str()) != 0) std::abort();
    std::error_code ignored;
    // Make every directory writable again, so that an unprivileged run can
    // also remove what a test made read-only.
    for (auto it = fs::recursive_directory_iterator(root_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // is_directory follows links, so the second test keeps the permissions of a link's target
        // untouched. The bits are added before increment() descends, which lets the owner enter
        // even a 0000 directory.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root_, ignored);
}

void TempTree::write(const std::string &relative, const std::string &content, mode_t mode) const {
    std::string p = path(relative);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing flushes the buffer, so a late write error shows in the stream's state checked next.
    // The chmod follows the writing, which lets a 0444 file be filled first and makes the mode
    // independent of the umask.
    out.close();
    if (!out || ::chmod(p.c_str(), mode) != 0) throw std::runtime_error("cannot write " + p);
}

void TempTree::makeDirectory(const std::string &relative, mode_t mode) const {
    std::string p = path(relative);
    // mkdir's mode is cut by the umask; the chmod sets it exactly. The parent directory must
    // already exist.
    if (::mkdir(p.c_str(), 0755) != 0 || ::chmod(p.c_str(), mode) != 0)
        throw std::runtime_error("cannot make " + p);
}

std::vector<std::string> TempTree::names(const std::string &relative) const {
    std::vector<std::string> out;
    for (const auto &entry : fs::directory_iterator(relative.empty() ? root_ : path(relative)))
        out.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so sorting makes the result comparable with a
    // literal list.
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadWhole(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct stat StatOf(const std::string &path) {
    struct stat status {};
    // A failed lstat gives an all-zero record, so callers need no separate error path.
    if (::lstat(path.c_str(), &status) != 0) status = {};
    return status;
}

uid_t TestUser() {
    return ::geteuid() == 0 ? kNobody : ::geteuid();
}
gid_t TestGroup() {
    return ::geteuid() == 0 ? kNobody : ::getegid();
}

void GiveToTestUser(const std::string &path) {
    // lchown changes a symbolic link itself, not its target.
    if (::geteuid() == 0 && ::lchown(path.c_str(), TestUser(), TestGroup()) != 0)
        throw std::runtime_error("cannot chown " + path);
}

int RunAsTestUser(const std::function<int()> &body) {
    pid_t child = ::fork();
    if (child < 0) return kCannotDrop;
    if (child == 0) {
        // The user id goes last: once it is given up, the process no longer has the right to
        // change its groups.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(kCannotDrop);
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    // A body that crashed or was killed gives -1, which no exit status from 0 to 255 can equal.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace filetest
