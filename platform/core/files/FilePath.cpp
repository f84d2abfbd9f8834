// SPDX-License-Identifier: MIT
#include "core/files/FilePath.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "core/files/DosError.h"

namespace win {
namespace {

constexpr int kMaxLinkHops = 40;  // the host's own limit for a path walk

// Stopping at length 1 keeps the root: "docs//" becomes "docs", but "///" becomes "/". An empty
// path stays empty.
std::string StripTrailingSlashes(const std::string &path) {
    size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') --end;
    return path.substr(0, end);
}

// The strict comparison leaves one byte of OFS_MAXPATHNAME for the terminating NUL.
bool FitsRecord(const std::string &path, WORD &dosError) {
    if (path.size() < OFS_MAXPATHNAME) return true;
    dosError = kDosPathNotFound;
    return false;
}

// A missing directory on the way is "path not found", not "file not found".
WORD DirectoryError(int error) {
    return error == ENOENT ? kDosPathNotFound : DosErrorFromErrno(error);
}

// Only makes the name absolute; "." and ".." parts and doubled slashes remain for the caller to
// resolve. On success out is never empty, which FullPathPhysically relies on when it looks at the
// last character.
bool AbsoluteName(const std::string &name, std::string &out, WORD &dosError) {
    if (name.empty()) {
        dosError = kDosFileNotFound;
        return false;
    }
    if (name[0] == '/') {
        out = name;
        return true;
    }
    std::string cwd;
    if (!CurrentDirectory(cwd, dosError)) return false;
    out = JoinPath(cwd, name);
    return true;
}

// realpath resolves every link and needs the whole path to exist. Given a null buffer it allocates
// the result, which must be released with free.
bool RealDirectory(const std::string &path, std::string &out, WORD &dosError) {
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
        dosError = DirectoryError(errno);
        return false;
    }
    out = resolved;
    std::free(resolved);
    return true;
}

}  // namespace

// "/home/u/" gives "/home", "/x" gives "/", and a bare "notes.txt" gives ".". The second strip
// handles doubled slashes: "a//b" gives "a".
std::string DirectoryOf(const std::string &path) {
    std::string p = StripTrailingSlashes(path);
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return StripTrailingSlashes(p.substr(0, slash));
}

std::string BaseNameOf(const std::string &path) {
    std::string p = StripTrailingSlashes(path);
    if (p == "/") return p;
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string JoinPath(const std::string &directory, const std::string &name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// With a null buffer and size 0 the C library allocates as much as the path needs, so no length
// limit applies here; the copy is freed after use. A current directory that has been deleted gives
// ENOENT, reported as "path not found".
bool CurrentDirectory(std::string &out, WORD &dosError) {
    char *cwd = ::getcwd(nullptr, 0);
    if (!cwd) {
        dosError = DirectoryError(errno);
        return false;
    }
    out = cwd;
    std::free(cwd);
    return true;
}

// Works on the text alone: "/a/./b/../c" pushes a and b, pops b, pushes c and gives "/a/c". A ".."
// at the root is dropped. If b were a symbolic link, the host could reach another place, which is
// why opening files uses FullPathPhysically instead.
std::string NormalizeLexically(const std::string &absolute) {
    std::vector<std::string> parts;
    size_t i = 0;
    // i may equal the size when the path ends in a slash; that round yields an empty part, which
    // is skipped, and then i passes the end.
    while (i <= absolute.size()) {
        size_t slash = absolute.find('/', i);
        if (slash == std::string::npos) slash = absolute.size();
        std::string part = absolute.substr(i, slash - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = slash + 1;
    }
    if (parts.empty()) return "/";
    std::string out;
    for (const std::string &part : parts) out += "/" + part;
    return out;
}

bool FullPathLexically(const std::string &name, std::string &out, WORD &dosError) {
    std::string absolute;
    if (!AbsoluteName(name, absolute, dosError)) return false;
    out = NormalizeLexically(absolute);
    return FitsRecord(out, dosError);
}

// Only the directory part has to exist, so a file about to be created still gets a path. If /tmp/l
// links to /data, "/tmp/l/new.txt" becomes "/data/new.txt". A final link is not followed;
// ResolveLinkChain does that.
bool FullPathPhysically(const std::string &name, std::string &out, WORD &dosError) {
    std::string absolute;
    if (!AbsoluteName(name, absolute, dosError)) return false;
    std::string base = BaseNameOf(absolute);
    bool namesDirectory = absolute.back() == '/' || base == "." || base == ".." || base == "/";
    if (namesDirectory) {
        // The name itself must be resolved; it can only be a directory.
        if (!RealDirectory(absolute, out, dosError)) return false;
    } else {
        std::string directory;
        if (!RealDirectory(DirectoryOf(absolute), directory, dosError)) return false;
        out = JoinPath(directory, base);
    }
    return FitsRecord(out, dosError);
}

// Follows a final link step by step to the file it stands for. A missing end is a success with
// exists false and the path where the file would be, so that creating through a dangling link can
// make its target. status is filled only when exists is true.
bool ResolveLinkChain(const std::string &physical, LinkTarget &out, WORD &dosError) {
    std::string path = physical;
    // The bound is inclusive: 40 links may be followed, and the 41st round looks at what the last
    // one names.
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                dosError = DosErrorFromErrno(errno);
                return false;
            }
            out.path = path;
            out.exists = false;
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
            out.path = path;
            out.exists = true;
            out.status = status;
            return true;
        }
        // Some file systems report size 0 for a link, hence the PATH_MAX fallback. The spare byte
        // reveals truncation: for a 5-byte link the buffer holds 6, and reading 6 means the link
        // has changed since lstat.
        std::vector<char> link(static_cast<size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) +
                               1);
        ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) {
            dosError = DosErrorFromErrno(errno);
            return false;
        }
        if (static_cast<size_t>(n) >= link.size()) {  // the link grew under us
            dosError = kDosGeneralFailure;
            return false;
        }
        std::string target(link.data(), static_cast<size_t>(n));
        if (target.empty()) {
            dosError = kDosFileNotFound;
            return false;
        }
        // A relative target counts from the link's own directory, not the current one: "../c" in
        // /a/b/l becomes "/a/b/../c", then "/a/c" if /a/b is a real directory. Resolving it
        // physically each time keeps that directory right for the next hop.
        if (target[0] != '/') target = JoinPath(DirectoryOf(path), target);
        if (!FullPathPhysically(target, path, dosError)) return false;
    }
    dosError = kDosPathNotFound;  // a loop of links
    return false;
}

}  // namespace win
