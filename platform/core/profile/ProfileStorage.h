// Where the user's profile lives and how it is read and replaced.
//
// The file is $XDG_CONFIG_HOME/tamsa-edit/win.ini, or
// $HOME/.config/tamsa-edit/win.ini when XDG_CONFIG_HOME is unset, empty or
// not absolute; the environment is read at every call. A replacement is
// written to a temporary file beside the profile, flushed to disk and
// renamed over it, so the profile is always either the old one or the new
// one, whole; on any failure the temporary file is removed and the old
// profile stays. Missing directories are created (mode 0700). A profile
// without its owner's write permission, or one this process may not write,
// is not replaced.
#pragma once
#include <optional>
#include <string>

namespace win {

class ProfileStorage {
public:
    enum class Read { Ok, Missing, Failed };

    // The profile's path, or nothing when no home directory can be found.
    static std::optional<std::string> Path();
    // Reads the whole file into text (empty when Missing).
    static Read ReadFile(const std::string &path, std::string &text);
    // Replaces the file's contents atomically; false, the old file intact,
    // on failure.
    static bool ReplaceFile(const std::string &path, const std::string &text);

private:
    static bool MakeDirectories(const std::string &dir);
    static bool WriteAll(int fd, const std::string &text);
};

}  // namespace win
