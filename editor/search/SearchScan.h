// SPDX-License-Identifier: MIT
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

// The first column at or after `from` of the `length` characters of
// `line` where the pattern starts, or -1: the leftmost match, overlapping
// candidates included, as trying each column in turn would find it.
SHORT ScanLine(const char *line, SHORT length, SHORT from, const SearchPattern *pattern);
