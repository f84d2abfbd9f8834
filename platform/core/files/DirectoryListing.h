// SPDX-License-Identifier: MIT
// The directory listing behind DlgDirList and DlgDirSelect, without any
// control: splitting a path text, moving into its directory, listing it,
// and decoding a chosen entry.
//
// Path texts, patterns, entries and the directory shown are ANSI text; the
// names reach the disk as core/files/HostNames.h says (SplitPathPattern
// alone works on the host's bytes).
//
// Path texts. A path text is an optional directory and a bare pattern:
// "*.TXT", "src/*.c", "/home/u", "..", "docs/", "~", "~/notes/*.*". A
// last component without "*" or "?" that names a directory (".", ".." and
// "~" included) is a directory with the pattern "*.*"; any other last
// component is the pattern. "~" and a leading "~/" stand for the home
// directory. An empty path text is "*.*" here.
//
// Patterns. "*" is any run of characters, "?" any one character. ASCII letters match
// regardless of case, so that "*.TXT" finds notes.txt; other bytes match
// only themselves (names are byte strings). A pattern ending in ".*" also
// takes the names without that extension, so "*.*" takes every name and
// "README.*" takes README. Names starting with "." are hidden: only a
// pattern starting with "." (or the DDL_HIDDEN flag) shows them.
//
// The list, in this order:
//   - the regular files (and links to them) matching the pattern, sorted;
//   - with DDL_DIRECTORY, "[..]" (except at the root) and then every
//     subdirectory as "[name]", sorted; hidden ones only with DDL_HIDDEN;
//   - with DDL_DRIVES, the pseudo-drives. This file system has no drives;
//     in their place stand "[-/-]", the root directory, and "[-~-]", the
//     home directory ($HOME, else the user's entry in the password
//     database; left out when there is none). Choosing one moves there.
// With DDL_EXCLUSIVE only the flagged kinds are listed: files then only
// with DDL_ARCHIVE (every file) or DDL_READONLY (files nobody may write).
// Sorting ignores ASCII case, then falls back to byte order.
#pragma once
#include <string>
#include <vector>

#include "win/types.h"

namespace win {

bool MatchPattern(const std::string &pattern, const std::string &name);

struct PathPattern {
    std::string directory;  // empty: the current directory
    std::string pattern;
};
// Looks at the disk only to learn whether the last component is a directory.
PathPattern SplitPathPattern(const std::string &pathText);

struct DirectoryListing {
    std::vector<std::string> entries;
    std::string currentDirectory;  // as CurrentDirectoryText gives it
};

// Lists the directory a path text names and makes it the process's current
// directory; path text is left holding the bare pattern. A directory that does
// not exist, cannot be read or cannot be entered gives false and changes
// nothing: no change of directory, path text and listing untouched. A pattern
// that matches nothing is not a failure.
bool ListDirectory(std::string &pathText, WORD attributes, DirectoryListing &listing);

// The current directory as shown beside a listing: the absolute path
// (the home directory is not abbreviated); empty when it is gone.
std::string CurrentDirectoryText();
std::string HomeDirectory();

// The text DlgDirSelect copies for a list entry: a file's name (false), or
// for a directory "name/", for "[..]" "../", for "[-/-]" "/" and for
// "[-~-]" the home directory followed by "/" (true). A file may itself be
// called "[x]": a bracketed entry is a file only when such a file exists
// in the current directory and no directory "x" does.
bool DecodeListEntry(const std::string &entry, std::string &out);

}  // namespace win
