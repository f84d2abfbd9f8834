// SPDX-License-Identifier: MIT
// Sections: names and blanks; parsing and writing; lookups; edits.
#include "core/profile/ProfileFile.h"

#include "core/strings/AnsiCase.h"

namespace win {

// --- names and blanks ------------------------------------------------------

namespace {

// Holds a profile as a list of lines, each classified by ParseLine, and answers lookups and edits
// by walking that list. Parse splits the text, edits rewrite, insert or erase whole lines, and
// Serialise joins them again. The section a line belongs to is not stored: a walk carries a flag
// that is set afresh at each header, so line order carries meaning. A line whose text changes has
// to go through ParseLine again, since its name and value offsets describe that text.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts keep bytes above 127 from reaching the case mapping as negative values where char
    // is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (AnsiCase::Upper(static_cast<uint8_t>(a[i])) !=
            AnsiCase::Upper(static_cast<uint8_t>(b[i])))
            return false;
    return true;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

// --- parsing and writing ---------------------------------------------------

ProfileFile::Line ProfileFile::ParseLine(std::string text) {
    Line line;
    line.text = std::move(text);
    // The views point into line.text, so the text is moved in first and not altered while they are
    // in use.
    std::string_view raw = line.text;
    std::string_view trimmed = Trim(raw);
    if (trimmed.empty() || trimmed.front() == ';') return line;
    if (trimmed.front() == '[') {
        // Text after the bracket is ignored: "[ Main ] x" has its bracket at 7 and gives the name
        // "Main". Without a closing bracket the line stays Other, so the entries below it still
        // belong to the section above.
        size_t close = trimmed.find(']');
        if (close != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = std::string(Trim(trimmed.substr(1, close - 1)));
        }
        return line;
    }
    size_t equals = raw.find('=');
    if (equals == std::string_view::npos) return line;
    std::string_view key = Trim(raw.substr(0, equals));
    if (key.empty()) return line;
    line.kind = Kind::Entry;
    line.name = std::string(key);
    // Offsets count from the untrimmed text, because Set cuts the line there. For " key = a=b "
    // the first '=' is at 5, the value starts at 7 and its length is 3. A blank value leaves start
    // at the end of the text and the length 0.
    size_t start = equals + 1;
    while (start < raw.size() && IsBlank(raw[start])) ++start;
    line.valueStart = start;
    line.valueLength = Trim(raw.substr(start)).size();
    return line;
}

ProfileFile ProfileFile::Parse(std::string_view text) {
    ProfileFile file;
    while (!text.empty()) {
        size_t lf = text.find('\n');
        std::string_view raw = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        const char *end = lf == std::string_view::npos ? "" : "\n";
        // A CR belongs to the line end only when an LF follows. "a\r\nb\r" gives "a" ended by CR
        // LF, then "b\r" with no end.
        if (*end && !raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
            end = "\r\n";
        }
        file.lines_.push_back(ParseLine(std::string(raw)));
        file.lines_.back().end = end;
    }
    return file;
}

std::string ProfileFile::Serialise() const {
    std::string text;
    size_t bytes = 0;
    for (const Line &line : lines_) bytes += line.text.size() + line.end.size();
    text.reserve(bytes);
    for (const Line &line : lines_) {
        text += line.text;
        text += line.end;
    }
    return text;
}

std::string ProfileFile::FileLineEnd() const {
    for (const Line &line : lines_)
        if (!line.end.empty()) return line.end;
    return "\n";
}

void ProfileFile::InsertLine(size_t at, std::string text) {
    // Taken before the previous line gains its end: in a file with no ended line, a CR LF given
    // there would otherwise decide this answer too.
    std::string end = FileLineEnd();
    if (at > 0 && lines_[at - 1].end.empty()) {
        const std::string &before = lines_[at - 1].text;
        // A last line "k=v\r" given only LF would read back as "k=v" ended by CR LF, losing its CR
        // from the text.
        lines_[at - 1].end = !before.empty() && before.back() == '\r' ? "\r\n" : end;
    }
    Line line = ParseLine(std::move(text));
    line.end = end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

// --- lookups ---------------------------------------------------------------

template <typename F>
void ProfileFile::ForEachEntry(std::string_view section, std::string_view key, F &&visit) const {
    bool inSection = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line &line = lines_[i];
        // A repeated header of the same name switches matching on again, so a section split in two
        // is searched as one. The visitor runs only for a matching entry, and its false ends the
        // walk.
        if (line.kind == Kind::Section)
            inSection = SameName(line.name, section);
        else if (inSection && line.kind == Kind::Entry && SameName(line.name, key) && !visit(i))
            return;
    }
}

std::optional<std::string> ProfileFile::Lookup(std::string_view section,
                                               std::string_view key) const {
    std::optional<std::string> value;
    ForEachEntry(Trim(section), Trim(key), [&](size_t i) {
        value = std::string(lines_[i].Value());
        return false;
    });
    return value;
}

std::vector<std::string> ProfileFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    section = Trim(section);
    bool inSection = false;
    for (const Line &line : lines_) {
        if (line.kind == Kind::Section) {
            inSection = SameName(line.name, section);
        } else if (inSection && line.kind == Kind::Entry) {
            bool seen = false;
            // The first spelling is the one returned: "Key" followed by "KEY" gives just "Key".
            for (const std::string &k : keys) seen = seen || SameName(k, line.name);
            if (!seen) keys.push_back(line.name);
        }
    }
    return keys;
}

// --- edits -----------------------------------------------------------------

ProfileFile::Edit ProfileFile::Set(std::string_view section, std::string_view key,
                                   std::string_view value) {
    // Trimming comes before the checks and the comparison, so both see exactly what would be
    // written.
    section = Trim(section);
    key = Trim(key);
    value = Trim(value);
    if (section.empty() || section.find(']') != std::string_view::npos || HasLineBreak(section) ||
        key.empty() || key.find('=') != std::string_view::npos || key.front() == ';' ||
        key.front() == '[' || HasLineBreak(key) || HasLineBreak(value))
        return Edit::Invalid;

    std::optional<size_t> existing;
    ForEachEntry(section, key, [&](size_t i) {
        existing = i;
        return false;
    });
    if (existing) {
        Line &line = lines_[*existing];
        // Values compare byte for byte, so a change of case alone is a change. Unchanged lets the
        // caller skip rewriting the file.
        if (line.Value() == value) return Edit::Unchanged;
        // ParseLine leaves the end empty, so the old one is saved and put back; without it this
        // line would run into the next.
        std::string end = line.end;
        // "Key = old" has its value at 6, so setting "new" keeps "Key = " and gives "Key = new".
        // Blanks after the old value are dropped.
        line = ParseLine(line.text.substr(0, line.valueStart) + std::string(value));
        line.end = end;
        return Edit::Changed;
    }

    std::string entry = std::string(key) + "=" + std::string(value);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Kind::Section || !SameName(lines_[i].name, section)) continue;
        // Blank lines that separate sections stay below the new entry: with "[A]", "x=1", a blank
        // line and "[B]", after is 1 and the entry goes in at index 2.
        size_t after = i;  // the header or the section's last non-blank line
        for (size_t j = i + 1; j < lines_.size() && lines_[j].kind != Kind::Section; ++j)
            if (!Trim(lines_[j].text).empty()) after = j;
        InsertLine(after + 1, std::move(entry));
        return Edit::Changed;
    }
    // One blank line sets the new section apart, unless the file is empty or already ends in a
    // blank line.
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) InsertLine(lines_.size(), "");
    InsertLine(lines_.size(), "[" + std::string(section) + "]");
    InsertLine(lines_.size(), std::move(entry));
    return Edit::Changed;
}

ProfileFile::Edit ProfileFile::RemoveKey(std::string_view section, std::string_view key) {
    std::vector<size_t> doomed;
    ForEachEntry(Trim(section), Trim(key), [&](size_t i) {
        doomed.push_back(i);
        return true;
    });
    // Erasing from the back keeps the remaining indexes valid: with 2 and 5 doomed, erasing 2
    // first would move the other to 4.
    for (size_t k = doomed.size(); k-- > 0;)
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(doomed[k]));
    return doomed.empty() ? Edit::Unchanged : Edit::Changed;
}

ProfileFile::Edit ProfileFile::RemoveSection(std::string_view section) {
    section = Trim(section);
    size_t before = lines_.size();
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    bool dropping = false;
    for (Line &line : lines_) {
        // The flag is decided anew at every header, so all sections of this name go, while lines
        // before the first header stay. The kind is read before the line is moved away.
        if (line.kind == Kind::Section) dropping = SameName(line.name, section);
        if (!dropping) kept.push_back(std::move(line));
    }
    lines_ = std::move(kept);
    return lines_.size() == before ? Edit::Unchanged : Edit::Changed;
}

}  // namespace win
