// SPDX-License-Identifier: MIT
// Paths of this file system: byte strings with "/" between directories, no
// drives. Two ways to make a full path of a name:
//   - lexically (FullPathLexically): "." and ".." are resolved against the
//     current directory without looking at the disk, as OF_PARSE does;
//   - physically (FullPathPhysically): the directories are resolved by the
//     host (links, "." and ".."), the last component stays as named, so the
//     result reaches the very file the name reaches.
// Failures come back as the old platform's error numbers (core/files/DosError.h).
#pragma once
#include <sys/stat.h>

#include <string>

#include "win/types.h"

namespace win {

// "/a/b" -> "/a", "/a" -> "/", "b" -> "."; trailing slashes are ignored.
std::string DirectoryOf(const std::string &path);
// "/a/b" -> "b", "/" -> "/"; trailing slashes are ignored.
std::string BaseNameOf(const std::string &path);
std::string JoinPath(const std::string &directory, const std::string &name);

// The process's current directory; false with a DOS error when it is gone.
bool CurrentDirectory(std::string &out, WORD &dosError);
// An absolute path with "." and ".." resolved and slashes collapsed.
std::string NormalizeLexically(const std::string &absolute);

// Both fail for an empty name (file not found) or a result that does not
// fit the open-file record (path not found).
bool FullPathLexically(const std::string &name, std::string &out, WORD &dosError);
bool FullPathPhysically(const std::string &name, std::string &out, WORD &dosError);

// Where a chain of symbolic links starting at a physical path ends: the
// final file (which need not exist: a dangling link names a file to
// create). status is valid only when exists.
struct LinkTarget {
    std::string path;
    bool exists = false;
    struct stat status {};
};
bool ResolveLinkChain(const std::string &physical, LinkTarget &out, WORD &dosError);

}  // namespace win
