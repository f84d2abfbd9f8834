// The scan of one line. An exact search is the C library's substring
// search, which finds the same leftmost match as trying each column in turn;
// a search that ignores case compares the upper case of both sides.
#include "search/SearchScan.h"

#include <cstring>

namespace {

// The upper case of every character, taken once from AnsiUpper.
const unsigned char *UpperCaseTable() {
    static unsigned char table[256];
    static bool built = false;
    if (!built) {
        char all[256];
        for (int c = 1; c < 256; ++c) all[c - 1] = static_cast<char>(c);
        all[255] = 0;
        AnsiUpper(all);
        table[0] = 0;
        std::memcpy(table + 1, all, 255);
        built = true;
    }
    return table;
}

// The line's NUL never equals a pattern character, so a comparison that
// reaches the end of the line fails there without knowing its length.
SHORT ScanIgnoringCase(const unsigned char *line, SHORT from, const SearchPattern *pattern) {
    const unsigned char *upper = UpperCaseTable();
    const unsigned char first = pattern->text[0];
    for (const unsigned char *p = line + from; *p; ++p) {
        if (upper[*p] != first) continue;
        SHORT k = 1;
        while (k < pattern->length && upper[p[k]] == pattern->text[k]) ++k;
        if (k == pattern->length) return static_cast<SHORT>(p - line);
    }
    return -1;
}

}  // namespace

void PreparePattern(SearchPattern *pattern, const char *text, SHORT ignoreCase) {
    const unsigned char *upper = UpperCaseTable();
    SHORT length = 0;
    for (; length < kSearchTextChars && text[length]; ++length) {
        auto c = static_cast<unsigned char>(text[length]);
        pattern->text[length] = ignoreCase ? upper[c] : c;
    }
    pattern->text[length] = 0;
    pattern->length = length;
    pattern->ignoreCase = ignoreCase;
}

SHORT ScanLine(const char *line, SHORT from, const SearchPattern *pattern) {
    if (pattern->length == 0) return -1;
    if (pattern->ignoreCase)
        return ScanIgnoringCase(reinterpret_cast<const unsigned char *>(line), from, pattern);
    const char *found = std::strstr(line + from, reinterpret_cast<const char *>(pattern->text));
    return found ? static_cast<SHORT>(found - line) : -1;
}
