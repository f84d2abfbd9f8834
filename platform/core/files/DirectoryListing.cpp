// SPDX-License-Identifier: MIT
// Sections: patterns; splitting a path text; reading a directory; decoding.
#include "core/files/DirectoryListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "core/files/HostNames.h"
#include "core/files/UniqueFd.h"
#include "win/constants.h"

namespace win {
namespace {

// Turns a path text into the sorted lines of a directory list box, and a chosen line back into a
// path. ListDirectory splits the text into directory and pattern, reads the entries, makes that
// directory the process's current one and leaves only the pattern in the text. DecodeListEntry
// tests names against the current directory, so it relies on that change. Names are in host form
// for system calls and in ANSI form for matching and display, converted at the border between the
// two.
const char kRootEntry[] = "[-/-]";
const char kHomeEntry[] = "[-~-]";
const char kParentEntry[] = "[..]";
const char kAllFiles[] = "*.*";

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "*" and "?" with backtracking to the last star: linear in practice,
// at worst pattern length times name length.
bool MatchWildcards(const std::string &pattern, const std::string &name) {
    // star is the place of the last star seen, resume the first name position after the text it
    // currently covers.
    size_t p = 0, n = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            // On a mismatch the last star takes one more character and matching restarts behind
            // it. For "*.txt" and "a.b.txt" the first dot fails at 'b', and the star grows until
            // it covers "a.b".
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // With the name used up, only trailing stars may remain, since they can match nothing.
    return p == pattern.size();
}

// The pattern rules without the hiding of dot-files.
bool MatchAnyName(const std::string &pattern, const std::string &name) {
    if (MatchWildcards(pattern, name)) return true;
    // A final ".*" may also stand for no extension at all: "*.*" finds "README" by way of "*", and
    // "notes.*" finds "notes".
    size_t n = pattern.size();
    return n >= 2 && pattern.compare(n - 2, 2, ".*") == 0 &&
           MatchWildcards(pattern.substr(0, n - 2), name);
}

bool HasWildcard(const std::string &text) {
    return text.find_first_of("*?") != std::string::npos;
}

bool IsDirectory(const std::string &path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsRegularFile(const std::string &path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool ListOrder(const std::string &a, const std::string &b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char x = FoldAscii(a[i]), y = FoldAscii(b[i]);
        // Compared unsigned, so that bytes above 127 sort after the ASCII letters.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Names that differ only in case still need a fixed order: "READ" comes before "Read".
    return a < b;
}

struct Entries {
    std::vector<std::string> files, directories;
};

bool WantFile(const struct stat &status, WORD attributes) {
    // Unless the listing is exclusive, each file is wanted. An exclusive one without the archive
    // flag takes only files that nobody may write: mode 0444 passes, 0644 does not.
    if (!(attributes & DDL_EXCLUSIVE) || (attributes & DDL_ARCHIVE)) return true;
    return (attributes & DDL_READONLY) && (status.st_mode & 0222) == 0;
}

// Reads the names in the directory open as fd, in their ANSI form, which
// the (ANSI) pattern is matched against; links are followed, so a link to
// a directory lists as one and a dangling link not at all.
bool ReadEntries(int fd, const std::string &pattern, WORD attributes, Entries &out) {
    int copy = ::dup(fd);  // closedir closes the descriptor it was given
    DIR *dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir) {
        if (copy >= 0) ::close(copy);
        return false;
    }
    bool showHidden = attributes & DDL_HIDDEN;
    bool ok = true;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells them apart, so it
        // is cleared before each call.
        errno = 0;
        struct dirent *entry = ::readdir(dir);
        if (!entry) {
            ok = errno == 0;
            break;
        }
        const std::string hostName = entry->d_name;
        if (hostName == "." || hostName == "..") continue;
        const std::string name = HostNameToAnsi(hostName);
        struct stat status {};
        // Looks the entry up by its raw host name relative to fd, which works before the directory
        // becomes current. An entry that cannot be examined is skipped without failing the
        // listing.
        if (::fstatat(fd, entry->d_name, &status, 0) != 0) continue;
        bool hidden = name[0] == '.';
        if (S_ISDIR(status.st_mode)) {
            // The pattern does not apply to directories, so the user can still move about under a
            // narrow one.
            if (!hidden || showHidden) out.directories.push_back(name);
        } else if (S_ISREG(status.st_mode) && WantFile(status, attributes)) {
            // MatchPattern would refuse dot-files for a pattern such as "*.*", so a listing with
            // hidden files uses the looser test.
            if (showHidden ? MatchAnyName(pattern, name) : MatchPattern(pattern, name))
                out.files.push_back(name);
        }
    }
    ::closedir(dir);
    return ok;
}

}  // namespace

// A leading dot in the name must be met by one in the pattern: ".*" finds ".profile", "*.*" does
// not.
bool MatchPattern(const std::string &pattern, const std::string &name) {
    if (!name.empty() && name[0] == '.' && (pattern.empty() || pattern[0] != '.')) return false;
    return MatchAnyName(pattern, name);
}

PathPattern SplitPathPattern(const std::string &pathText) {
    std::string text = pathText;
    // Only "~" alone or before a slash is expanded; a name such as "~notes" stays as it is.
    // Without a home directory the tilde is kept.
    if (text == "~" || text.rfind("~/", 0) == 0) {
        std::string home = HomeDirectory();
        if (!home.empty()) text = home + text.substr(1);
    }
    if (text.empty()) return {"", kAllFiles};
    // A trailing slash marks the whole text as a directory: "src//" gives "src", while "/" keeps
    // its one slash.
    if (text.back() == '/') {
        while (text.size() > 1 && text.back() == '/') text.pop_back();
        return {text, kAllFiles};
    }
    size_t slash = text.rfind('/');
    std::string last = slash == std::string::npos ? text : text.substr(slash + 1);
    // With a directory "src", the text "src" means its whole content; if there is none, it becomes
    // a pattern for the current directory. A last part with wildcards is not looked up.
    if (!HasWildcard(last) && (last == "." || last == ".." || IsDirectory(text)))
        return {text, kAllFiles};
    if (slash == std::string::npos) return {"", last};
    return {slash == 0 ? "/" : text.substr(0, slash), last};
}

bool ListDirectory(std::string &pathText, WORD attributes, DirectoryListing &listing) {
    PathPattern parts = SplitPathPattern(AnsiNameToHost(pathText));
    parts.pattern = HostNameToAnsi(parts.pattern);
    std::string directory = parts.directory.empty() ? "." : parts.directory;
    UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return false;
    Entries entries;
    if (!ReadEntries(fd.get(), parts.pattern, attributes, entries)) return false;
    // Enters through the descriptor just read, so the listing and the new current directory are
    // the same even if the path was renamed meanwhile. It follows the reading, so an unreadable
    // directory is not entered.
    if (::fchdir(fd.get()) != 0) return false;

    DirectoryListing result;
    result.currentDirectory = HostNameToAnsi(CurrentDirectoryText());
    std::sort(entries.files.begin(), entries.files.end(), ListOrder);
    std::sort(entries.directories.begin(), entries.directories.end(), ListOrder);
    result.entries = std::move(entries.files);
    // Directories follow all files, each in brackets; the root gets no parent entry.
    if (attributes & DDL_DIRECTORY) {
        if (result.currentDirectory != "/") result.entries.push_back(kParentEntry);
        for (const std::string &name : entries.directories)
            result.entries.push_back("[" + name + "]");
    }
    if (attributes & DDL_DRIVES) {
        result.entries.push_back(kRootEntry);
        if (!HomeDirectory().empty()) result.entries.push_back(kHomeEntry);
    }
    listing = std::move(result);
    pathText = parts.pattern;
    return true;
}

std::string CurrentDirectoryText() {
    // With a null buffer getcwd allocates the text itself, hence the free below.
    char *cwd = ::getcwd(nullptr, 0);
    if (!cwd) return std::string();
    std::string text = cwd;
    std::free(cwd);
    return text;
}

std::string HomeDirectory() {
    const char *home = std::getenv("HOME");
    // An empty HOME counts as unset, and the user database is asked instead.
    if (home && *home) return home;
    struct passwd *user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

// Returns true when the entry stands for a directory, with out ending in a slash, and false for a
// file name, passed on unchanged.
bool DecodeListEntry(const std::string &entry, std::string &out) {
    if (entry == kRootEntry) {
        out = "/";
        return true;
    }
    std::string home = HomeDirectory();
    if (entry == kHomeEntry && !home.empty()) {
        out = HostNameToAnsi(home.back() == '/' ? home : home + "/");
        return true;
    }
    if (entry.size() >= 3 && entry.front() == '[' && entry.back() == ']') {
        std::string inner = entry.substr(1, entry.size() - 2);
        // A file may itself be named "[x]". An existing directory x wins; otherwise a regular file
        // "[x]" is taken as a file, and when neither exists the brackets still mean a directory.
        if (inner == ".." || IsDirectory(AnsiNameToHost(inner)) ||
            !IsRegularFile(AnsiNameToHost(entry))) {
            out = inner + "/";
            return true;
        }
    }
    out = entry;
    return false;
}

}  // namespace win
