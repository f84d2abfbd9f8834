// SPDX-License-Identifier: MIT
// Where the user's profile lives and how it is read and replaced.
//
// The file is $XDG_CONFIG_HOME/tamsa-edit/win.ini, or
// $HOME/.config/tamsa-edit/win.ini when XDG_CONFIG_HOME is unset, empty or
// not absolute; the environment is read at every call. Only a regular file
// of at most kMaxBytes is read: a FIFO, a device, a directory or a larger
// file is refused (the defaults stand), without waiting on it, and said so
// in one line on stderr. A replacement is written as the files of the file
// layer are (core/files/StagingFile.h: ".win.ini.tamsa-save-PID-XXXXXX"
// beside the profile, flushed, renamed over it), so the profile is always
// either the old one or the new one, whole; on any failure the temporary
// file is removed and the old profile stays. Missing directories are
// created (mode 0700). A profile without its owner's write permission, or
// one this process may not write, is not replaced.
#pragma once
#include <optional>
#include <string>

namespace win {

class ProfileStorage {
public:
    enum class Read { Ok, Missing, Failed, Refused };
    static constexpr long long kMaxBytes = 1024 * 1024;

    // The profile's path, or nothing when no home directory can be found.
    static std::optional<std::string> Path();
    // Reads the whole file into text (empty unless Ok).
    static Read ReadFile(const std::string &path, std::string &text);
    // Replaces the file's contents atomically; false, the old file intact,
    // on failure.
    static bool ReplaceFile(const std::string &path, const std::string &text);
    // Removes what replacements of the profile cut off by a kill left
    // beside it (the staging files of processes that no longer run).
    static void RemoveLeftovers();

private:
    static bool MakeDirectories(const std::string &dir);
    // Where a replacement goes: the profile, or where its link points.
    static bool ReplacedPath(const std::string &path, std::string &target);
};

}  // namespace win
