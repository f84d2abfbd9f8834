// SPDX-License-Identifier: MIT
// A profile file (sections of key=value lines) held as its lines, so that
// what an edit does not touch is written back byte for byte.
//
// Reading: lines end in LF or CR LF. A line whose first non-blank character
// is ';' is a comment; "[name]" starts a section; "key=value" is an entry
// (the first '=' splits it, so values may hold '='; blanks and tabs around
// the key and the value are dropped). Anything else, and lines before the
// first section, are kept and never matched. Section and key names match
// without regard to case (ANSI upper/lower mapping). Where a section or key
// appears twice, the first entry found in file order wins.
//
// Writing: every line is written back with the line end it was read with
// (a last line without one stays without). A line an edit adds takes the
// file's line end (that of its first ended line; LF for a file without
// one), and a last line without an end gains one when a line goes after
// it: the file's, or CR LF when the line ends in CR, so that the CR stays
// part of it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

class ProfileFile {
public:
    enum class Edit { Changed, Unchanged, Invalid };

    static ProfileFile Parse(std::string_view text);
    std::string Serialise() const;

    // The value of the key, or nothing when the section or the key is absent.
    std::optional<std::string> Lookup(std::string_view section, std::string_view key) const;
    // The keys of the section, in file order, each once.
    std::vector<std::string> Keys(std::string_view section) const;

    // Gives the key this value: the first entry of the key is rewritten
    // (its key and the blanks before the value kept as they were), else a
    // "key=value" line goes after the section's last non-blank line, else
    // the section is added at the end. Invalid when the names or the value
    // could not be read back as given: an empty section or key, a section
    // holding ']', a key holding '=' or starting with ';' or '[', or a line
    // break anywhere. The key and value are written without their outer
    // blanks, since reading drops them.
    Edit Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every entry of the key in the section.
    Edit RemoveKey(std::string_view section, std::string_view key);
    // Removes the section: its header and every line up to the next header.
    Edit RemoveSection(std::string_view section);

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        std::string text;  // as read, without its line end
        std::string end;   // "\n", "\r\n", or "" for a last line without one
        Kind kind = Kind::Other;
        std::string name;        // section or key name, trimmed
        size_t valueStart = 0;   // Entry: offset of the value in text
        size_t valueLength = 0;  // Entry: length of the trimmed value
        std::string_view Value() const {
            return std::string_view(text).substr(valueStart, valueLength);
        }
    };
    static Line ParseLine(std::string text);
    // The line end an added line takes.
    std::string FileLineEnd() const;
    // Inserts a line (its end the file's) before index `at`; a line before
    // it without an end gains one.
    void InsertLine(size_t at, std::string text);
    // Calls visit(index) for each entry line of the key in matching
    // sections, in file order, until visit returns false.
    template <typename F>
    void ForEachEntry(std::string_view section, std::string_view key, F &&visit) const;

    std::vector<Line> lines_;
};

}  // namespace win
