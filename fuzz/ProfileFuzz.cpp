// SPDX-License-Identifier: MIT
// The profile reader and writer on any text and any edit: a text read and
// written back is the same bytes; an edit gives the key the value asked
// for (read back from the written text), changes no other key's value and
// keeps every other line byte for byte; a refused edit changes nothing;
// and WriteProfileString leaves the file either as the edit made it or,
// when it fails, as it was.
//
// The input is the profile's text, then the section, the key and the value,
// separated by NUL bytes; the first byte chooses the edit.
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/profile/ProfileFile.h"
#include "core/strings/AnsiCase.h"
#include "win/kernel.h"

namespace {

using win::ProfileFile;
using Edit = ProfileFile::Edit;

enum Op { SET, REMOVE_KEY, REMOVE_SECTION };

std::vector<std::string> Parts(const std::string &input) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = input.find('\0', from)) != std::string::npos; from = at + 1)
        parts.push_back(input.substr(from, at - from));
    parts.push_back(input.substr(from));
    parts.resize(std::max<size_t>(parts.size(), 4));
    return parts;
}

// The lines of a text with their line ends.
std::vector<std::string> RawLines(const std::string &text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at + 1 - from));
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Every section name a header of the text may give (found loosely: the
// lookups decide), and the edit's own.
std::set<std::string> SectionNames(const std::string &text, const std::string &edited) {
    std::set<std::string> names{edited};
    for (const std::string &raw : RawLines(text)) {
        std::string_view line = Trim(raw);
        size_t close = line.find(']');
        if (!line.empty() && line.front() == '[' && close != std::string_view::npos)
            names.insert(std::string(Trim(line.substr(1, close - 1))));
    }
    return names;
}

bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a), b = Trim(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (win::AnsiCase::Upper(static_cast<uint8_t>(a[i])) !=
            win::AnsiCase::Upper(static_cast<uint8_t>(b[i])))
            return false;
    return true;
}

// Whether `small` is `big` with whole lines taken out.
bool IsSubsequence(const std::vector<std::string> &small, const std::vector<std::string> &big) {
    size_t i = 0;
    for (const std::string &line : big)
        if (i < small.size() && small[i] == line) ++i;
    return i == small.size();
}

// After a Set: the text's lines are all there, in order, but for one spot
// where at most one line of the text (the edited one, or a last line that
// gained a line end) gave way to new ones.
bool KeptAroundOneSpot(const std::vector<std::string> &before,
                       const std::vector<std::string> &after) {
    size_t p = 0;
    while (p < before.size() && p < after.size() && before[p] == after[p]) ++p;
    size_t q = 0;
    while (q < before.size() - p && q < after.size() - p &&
           before[before.size() - 1 - q] == after[after.size() - 1 - q])
        ++q;
    return before.size() - p - q <= 1;
}

void CheckOtherValuesKept(const ProfileFile &before, const ProfileFile &after,
                          const std::set<std::string> &sections, Op op,
                          const std::string &section, const std::string &key) {
    for (const std::string &s : sections) {
        if (op == REMOVE_SECTION && SameName(s, section)) continue;
        std::vector<std::string> keys = before.Keys(s);
        for (const std::string &k : after.Keys(s)) keys.push_back(k);
        for (const std::string &k : keys) {
            if (SameName(s, section) && SameName(k, key)) continue;
            FUZZ_CHECK(before.Lookup(s, k) == after.Lookup(s, k));
        }
    }
}

// WriteProfileString on the text as the profile file: the file holds what
// the edit made of it, or what it held before.
void CheckTheFile(const std::string &text, Op op, const std::string &section,
                  const std::string &key, const std::string &value, const ProfileFile &edited,
                  Edit result) {
    static const std::string home = [] {
        std::string dir = fuzzsupport::ScratchDirectory() + "/config";
        ::mkdir(dir.c_str(), 0700);
        ::mkdir((dir + "/tamsa-edit").c_str(), 0700);
        ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        return dir;
    }();
    const std::string path = home + "/tamsa-edit/win.ini";
    fuzzsupport::WriteWholeFile(path, text);
    BOOL written = op == SET          ? WriteProfileString(section.c_str(), key.c_str(), value.c_str())
                   : op == REMOVE_KEY ? WriteProfileString(section.c_str(), key.c_str(), nullptr)
                                      : WriteProfileString(section.c_str(), nullptr, nullptr);
    FUZZ_CHECK(written == (result != Edit::Invalid));
    FUZZ_CHECK(fuzzsupport::ReadWholeFile(path) == (result == Edit::Changed ? edited.Serialise() : text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const Op op = static_cast<Op>(data[0] % 3);
    const std::vector<std::string> parts =
        Parts(std::string(reinterpret_cast<const char *>(data) + 1, size - 1));
    const std::string &text = parts[0], &section = parts[1], &key = parts[2], &value = parts[3];

    const ProfileFile before = ProfileFile::Parse(text);
    FUZZ_CHECK(before.Serialise() == text);
    ProfileFile file = before;
    Edit result = op == SET          ? file.Set(section, key, value)
                  : op == REMOVE_KEY ? file.RemoveKey(section, key)
                                     : file.RemoveSection(section);
    const std::string written = file.Serialise();
    if (result != Edit::Changed) {
        FUZZ_CHECK(written == text);
    } else {
        const ProfileFile after = ProfileFile::Parse(written);
        FUZZ_CHECK(after.Serialise() == written);
        if (op == SET) {
            FUZZ_CHECK(after.Lookup(section, key) == std::string(Trim(value)));
            FUZZ_CHECK(KeptAroundOneSpot(RawLines(text), RawLines(written)));
        } else {
            FUZZ_CHECK(IsSubsequence(RawLines(written), RawLines(text)));
            if (op == REMOVE_KEY) FUZZ_CHECK(!after.Lookup(section, key));
            if (op == REMOVE_SECTION) FUZZ_CHECK(after.Keys(section).empty());
        }
        CheckOtherValuesKept(before, after, SectionNames(text, section), op, section, key);
    }
    if (section.size() < 256 && key.size() < 256) CheckTheFile(text, op, section, key, value, file, result);
    return 0;
}
