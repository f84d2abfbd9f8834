// SPDX-License-Identifier: MIT
// Files of UTF-8 text.
//
// The editor's text is ANSI, one byte a character. A file that is valid
// UTF-8, holds at least one character beyond ASCII and no character the ANSI
// set lacks is read as that text and written back as UTF-8 (TEXT_UTF8): its
// bytes come back unchanged after an unchanged save. A file of valid UTF-8
// that holds a character the set lacks is read and written byte for byte,
// and what is typed or pasted into it goes in as UTF-8 (TEXT_RAW_UTF8).
// Every other file is bytes (TEXT_BYTES). The conversions are the layer's
// OemToAnsi and AnsiToOem: this platform's OEM set is the host's UTF-8.
#pragma once
#include <cstddef>

#include "win/win.h"

// A scan over the bytes of a file, in pieces of any size: a character may
// be cut between two pieces.
struct Utf8Scan {
    BOOL sawHigh;     // a byte beyond ASCII
    BOOL beyondAnsi;  // a character the ANSI set lacks
    BOOL malformed;   // a byte that is not part of a well-formed character
    char held[5];     // the start of a character cut at the end of a piece
    SHORT heldCount;
    SHORT heldNeeds;  // the bytes of that character
};

void ScanUtf8(Utf8Scan *scan, const char *bytes, size_t n);
// After the last piece: the kind of text the bytes are (TEXT_BYTES,
// TEXT_UTF8 or TEXT_RAW_UTF8).
SHORT Utf8KindOf(const Utf8Scan *scan);

// Turns n bytes of UTF-8 into ANSI text in place, as OemToAnsi would turn
// them (never longer; no NUL is written); its new length.
DWORD Utf8ToAnsi(char *text, DWORD n);

// The UTF-8 bytes of one ANSI character (at most 3) in out; their count.
int AnsiCharToUtf8(char c, char out[4]);
