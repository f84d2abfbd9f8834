// The scan of one line for a text: exact byte values, or letters matched
// whatever their case under the character set's own case mapping (the one
// AnsiUpper and AnsiLower use, so that é matches É).
#pragma once
#include "search/Search.h"
#include "win/win.h"

// A text ready to be looked for; in upper case when case is ignored.
struct SearchPattern {
    unsigned char text[kSearchTextChars + 1];
    SHORT length;  // 0: an empty text, found nowhere
    SHORT ignoreCase;
};

// Prepares the first 80 characters of `text` for ScanLine.
void PreparePattern(SearchPattern *pattern, const char *text, SHORT ignoreCase);

// The first column at or after `from` of the NUL-ended `line` where the
// pattern starts, or -1. Candidates are tried left to right, so the result
// is the leftmost match, overlapping ones included. `from` must not lie
// beyond the line's NUL.
SHORT ScanLine(const char *line, SHORT from, const SearchPattern *pattern);
