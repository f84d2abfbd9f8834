// SPDX-License-Identifier: MIT
// GetProfileString and WriteProfileString over the user's profile file,
// read afresh at every call.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/profile/ProfileFile.h"
#include "core/profile/ProfileStorage.h"
#include "win/kernel.h"

using win::ProfileFile;
using win::ProfileStorage;

namespace {

// Copies at most size - 1 bytes and a NUL; returns the bytes copied.
int CopyOut(const std::string &text, LPSTR out, int size) {
    size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
    return static_cast<int>(count);
}

// The keys each followed by a NUL, and one more NUL at the end; what does
// not fit is cut, the buffer still ending in two NULs. Returns the bytes
// copied without the final NUL.
int CopyKeys(const std::vector<std::string> &keys, LPSTR out, int size) {
    std::string all;
    for (const std::string &key : keys) all += key + '\0';
    if (all.size() + 1 <= static_cast<size_t>(size)) {
        std::memcpy(out, all.data(), all.size());
        out[all.size()] = '\0';
        return static_cast<int>(all.size());
    }
    if (size < 2) {
        out[0] = '\0';
        return 0;
    }
    std::memcpy(out, all.data(), static_cast<size_t>(size - 2));
    out[size - 2] = out[size - 1] = '\0';
    return size - 2;
}

// Reads the profile, edits it and replaces it when the edit changed it.
// TRUE when the profile now says what was asked.
template <typename F>
BOOL EditProfile(LPCSTR section, F &&edit) {
    auto path = ProfileStorage::Path();
    if (!section || !path) return FALSE;
    std::string text;
    ProfileStorage::Read read = ProfileStorage::ReadFile(*path, text);
    if (read == ProfileStorage::Read::Failed || read == ProfileStorage::Read::Refused)
        return FALSE;
    ProfileFile file = ProfileFile::Parse(text);
    ProfileFile::Edit result = edit(file);
    if (result == ProfileFile::Edit::Invalid) return FALSE;
    if (result == ProfileFile::Edit::Unchanged) return TRUE;
    return ProfileStorage::ReplaceFile(*path, file.Serialise()) ? TRUE : FALSE;
}

}  // namespace

// A null key gives the section's keys (see CopyKeys); a missing file,
// section or key gives the fallback (null: empty).
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR out, int size) {
    if (!out || size <= 0) return 0;
    std::string text;
    auto path = ProfileStorage::Path();
    if (section && path && ProfileStorage::ReadFile(*path, text) == ProfileStorage::Read::Ok) {
        ProfileFile file = ProfileFile::Parse(text);
        if (!key) return CopyKeys(file.Keys(section), out, size);
        if (auto value = file.Lookup(section, key)) return CopyOut(*value, out, size);
    } else if (section && !key) {
        return CopyKeys({}, out, size);
    }
    return CopyOut(fallback ? fallback : "", out, size);
}

// A null key removes the section, a null value the key. TRUE when the
// profile now says what was asked (nothing to remove needs no write).
// FIXME: two programs writing at the same moment each read, edit and
// replace the whole file, so the later replace drops the other's change;
// there is no lock between them.
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    if (key) return WriteProfileKeys(section, &key, &value, 1);
    return EditProfile(section, [&](ProfileFile &file) { return file.RemoveSection(section); });
}

// Every edit or none: one rewrite of the profile after all of them.
BOOL WriteProfileKeys(LPCSTR section, const LPCSTR *keys, const LPCSTR *values, int count) {
    if (!keys || !values || count < 0) return FALSE;
    for (int i = 0; i < count; ++i)
        if (!keys[i]) return FALSE;
    return EditProfile(section, [&](ProfileFile &file) {
        ProfileFile::Edit all = ProfileFile::Edit::Unchanged;
        for (int i = 0; i < count && all != ProfileFile::Edit::Invalid; ++i) {
            ProfileFile::Edit edit = values[i] ? file.Set(section, keys[i], values[i])
                                               : file.RemoveKey(section, keys[i]);
            if (edit != ProfileFile::Edit::Unchanged) all = edit;
        }
        return all;
    });
}

int GetProfilePath(LPSTR out, int size) {
    if (!out || size <= 0) return 0;
    auto path = ProfileStorage::Path();
    return CopyOut(path ? *path : std::string(), out, size);
}
