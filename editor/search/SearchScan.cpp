// SPDX-License-Identifier: MIT
// The scan of one line. Both kinds of search hand the comparison to the C
// library's memmem, which finds the same leftmost match as trying each
// column in turn; a search that ignores case first maps the line to upper
// case, a window at a time.
#include "search/SearchScan.h"

#include <cstring>

namespace {

enum { kWindowChars = 256 };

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

SHORT Offset(const void *found, const void *base, int start) {
    return static_cast<SHORT>(start + (static_cast<const unsigned char *>(found) -
                                       static_cast<const unsigned char *>(base)));
}

// Windows overlap by the pattern's length less one, so that a match that
// does not fit in one window lies whole in the next.
SHORT ScanIgnoringCase(const unsigned char *line, int length, int from,
                       const SearchPattern *pattern) {
    const unsigned char *upper = UpperCaseTable();
    const int step = kWindowChars - (pattern->length - 1);
    unsigned char window[kWindowChars];
    for (int start = from; start + pattern->length <= length; start += step) {
        int count = length - start < kWindowChars ? length - start : kWindowChars;
        for (int i = 0; i < count; ++i) window[i] = upper[line[start + i]];
        const void *found = memmem(window, static_cast<size_t>(count), pattern->text,
                                   static_cast<size_t>(pattern->length));
        if (found) return Offset(found, window, start);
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

SHORT ScanLine(const char *line, SHORT length, SHORT from, const SearchPattern *pattern) {
    if (pattern->length == 0 || from + pattern->length > length) return -1;
    if (pattern->ignoreCase)
        return ScanIgnoringCase(reinterpret_cast<const unsigned char *>(line), length, from,
                                pattern);
    const void *found = memmem(line + from, static_cast<size_t>(length - from), pattern->text,
                               static_cast<size_t>(pattern->length));
    return found ? Offset(found, line, 0) : -1;
}
