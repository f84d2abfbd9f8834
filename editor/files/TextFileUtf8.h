// Files of UTF-8 text whose every character the ANSI set (Windows-1252) has.
//
// The editor's text is ANSI, one byte a character. A file that is valid
// UTF-8, holds at least one character beyond ASCII and no character the ANSI
// set lacks is read as that text and written back as UTF-8: its bytes come
// back unchanged after an unchanged save. Every other file is read and
// written byte for byte. The conversions are the layer's OemToAnsi and
// AnsiToOem: this platform's OEM set is the host's UTF-8.
#pragma once
#include <cstddef>

#include "win/win.h"

// A scan over the bytes of a file, in pieces of any size: a character may
// be cut between two pieces.
struct Utf8Scan {
    BOOL sawHigh;   // a byte beyond ASCII
    BOOL notAnsi;   // a byte that is not UTF-8 of an ANSI character
    char held[5];   // the start of a character cut at the end of a piece
    SHORT heldCount;
    SHORT heldNeeds;  // the bytes of that character
};

void ScanUtf8(Utf8Scan *scan, const char *bytes, size_t n);
// After the last piece: the file is read as UTF-8.
BOOL IsAnsiUtf8(const Utf8Scan *scan);

// Turns n bytes of UTF-8 into ANSI text in place, as OemToAnsi would turn
// them (never longer; no NUL is written); its new length.
DWORD Utf8ToAnsi(char *text, DWORD n);

// The UTF-8 bytes of one ANSI character (at most 3) in out; their count.
int AnsiCharToUtf8(char c, char out[4]);
