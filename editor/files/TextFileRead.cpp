// SPDX-License-Identifier: MIT
// FileRead: a text file turned into a run of new compact lines.
//
// Sections: the reader's state; the lines; one chunk; FileRead.
//
// The file is read in reads of kReadChunk bytes into one buffer in global
// memory. Only the part of the buffer up to its last line end is turned into
// lines; the rest (the start of a line) is moved to just before a page
// boundary near the start of the buffer and the next read goes in behind
// it, at the boundary, so every chunk starts at the start of a line, every
// byte of the file is read once and every read lands page-aligned. A chunk
// is longer than any line a document can hold, so a rest longer than that
// is a line too long, and the buffer has room for the longest rest and a
// whole read beside it. (Moving the file position back over the rest and
// reading it again would give the same chunks at three host calls a chunk
// instead of one.)
//
// Which LF ends a line is decided for the whole file before reading starts
// (the examination has seen every byte): in a file of LF lines every LF
// ends a line, in a file of CR LF lines only the LF of a pair does.
#include <cstring>

#include "EditorState.h"
#include "files/TextFile.h"
#include "files/TextFileUtf8.h"
#include "text/LineList.h"
#include "text/LineRun.h"
#include "view/View.h"

namespace {

enum LineEnds {
    ENDS_LF,    // every LF ends a line
    ENDS_CRLF,  // only CR LF pairs end lines
};

// --- the reader's state ----------------------------------------------------

struct Reader {
    int file;
    char *base;    // the reading buffer (kReadBuffer bytes), locked for the whole read
    char *buffer;  // where in it the chunk being read starts
    int carried;   // bytes at its start kept from the chunk before
    SHORT maxLines;
    LineEnds ends;
    BOOL utf8;               // each line is turned from UTF-8 into ANSI text
    LineRun run;             // the lines made so far, apart from the list
    TextFileResult failure;  // the first failure; TEXTFILE_OK while all is well
};

BOOL Fail(Reader *r, TextFileResult why) {
    if (r->failure == TEXTFILE_OK) r->failure = why;
    return FALSE;
}

// --- the lines --------------------------------------------------------

// Makes one compact line of the n bytes and appends it to the run. A line
// of UTF-8 is turned into ANSI text where it lies in the buffer, so its
// block is made at its final size.
BOOL MakeLine(Reader *r, char *bytes, DWORD n) {
    if (n > kMaxFileLineChars) return Fail(r, TEXTFILE_LINE_TOO_LONG);
    if (r->run.count >= r->maxLines) return Fail(r, TEXTFILE_TOO_MANY_LINES);
    if (r->utf8) n = Utf8ToAnsi(bytes, n);
    return AppendRunLine(&r->run, bytes, n, 0) || Fail(r, TEXTFILE_NO_MEMORY);
}

// --- one chunk -----------------------------------------------------------

// Whether the LF at buffer[i] ends a line under the current rule. A CR
// before it is always in the buffer: a chunk ends only after a line end,
// or carries the rest with its last CR.
BOOL EndsLine(const Reader *r, const char *buffer, int i) {
    return r->ends == ENDS_LF || (i > 0 && buffer[i - 1] == '\r');
}

// The rest of a chunk, the start of a line, is carried to the next one while
// it may still be a line: its characters and the CR of the pair to end it.
constexpr int kMostCarried = kMaxFileLineChars + 1;
static_assert(int(kReadChunk) > kMostCarried, "a chunk without a line end holds a line too long");
static_assert(int(kReadBuffer) >=
                  (kMostCarried + kReadAlign - 1) / kReadAlign * kReadAlign + kReadChunk + 1,
              "room for the longest rest, a whole read and the NUL behind it");

// Turns the got bytes of the buffer into lines as far as the last line end
// and carries the rest over to the next chunk; at the end of the file the
// rest is the last line. One search a line, for LF or NUL at once (the
// buffer ends in a NUL of its own): an LF either ends the line or (a lone
// LF in a file of CR LF lines) is a character of it; a NUL before the end
// refuses the file.
BOOL TakeChunk(Reader *r, int got, BOOL atEnd) {
    char *buffer = r->buffer;
    buffer[got] = '\0';
    int keep = 0;  // the start of the line being looked for
    for (int from = 0;;) {
        const char *found = strchrnul(buffer + from, '\n');
        int end = static_cast<int>(found - buffer);
        if (*found == '\0') {
            if (end < got) return Fail(r, TEXTFILE_HAS_NUL);
            break;
        }
        from = end + 1;
        if (!EndsLine(r, buffer, end)) continue;
        int n = end - keep;
        if (r->ends == ENDS_CRLF) n--;  // the CR before the LF is not text
        if (!MakeLine(r, buffer + keep, static_cast<DWORD>(n))) return FALSE;
        keep = from;
    }
    int rest = got - keep;
    if (atEnd) return rest == 0 || MakeLine(r, buffer + keep, static_cast<DWORD>(rest));
    if (rest > kMostCarried) return Fail(r, TEXTFILE_LINE_TOO_LONG);
    // The rest ends where the next read starts: at a page boundary.
    int start = (rest + kReadAlign - 1) / kReadAlign * kReadAlign - rest;
    std::memmove(r->base + start, buffer + keep, static_cast<size_t>(rest));
    r->buffer = r->base + start;
    r->carried = rest;
    return TRUE;
}

// Reads kReadChunk bytes behind the carried ones. A short read is the end
// of the file only when the next read gives nothing (a read that fails part
// way returns what it got); an error is an error.
BOOL ReadChunk(Reader *r, int *got, BOOL *atEnd) {
    int total = r->carried;
    int end = total + kReadChunk;
    *atEnd = FALSE;
    while (total < end) {
        WORD n = _lread(r->file, r->buffer + total, static_cast<WORD>(end - total));
        if (n == 0xFFFF) return Fail(r, TEXTFILE_READ_ERROR);
        if (n == 0) {
            *atEnd = TRUE;
            break;
        }
        total += n;
    }
    *got = total;
    return TRUE;
}

}  // namespace

// --- FileRead ------------------------------------------------------------

SHORT FileRead(LPCSTR name, OFSTRUCT *record, HANDLE upper, HANDLE lower, SHORT maxLines,
               SHORT form, TextFileInfo *info) {
    int file = OpenFile(name, record, name ? OF_READ : OF_READ | OF_REOPEN);
    if (file == HFILE_ERROR) {
        *info = TextFileInfo{TEXTFILE_CANNOT_OPEN, 0, (form & TEXTFORM_LF) ? SHORT(1) : SHORT(0),
                             0, 0};
        return 0;
    }
    SHORT lines = FileReadFrom(file, upper, lower, maxLines, form, info);
    _lclose(file);  // a reading handle has nothing to complete
    return lines;
}

SHORT FileReadFrom(int file, HANDLE upper, HANDLE lower, SHORT maxLines, SHORT form,
                   TextFileInfo *info) {
    *info = TextFileInfo{TEXTFILE_OK, 0, (form & TEXTFORM_LF) ? SHORT(1) : SHORT(0), 0, 0};
    HGLOBAL bufferBlock = GlobalAlloc(GMEM_MOVEABLE, kReadBlock);
    if (!bufferBlock) {
        info->result = TEXTFILE_NO_MEMORY;
        ReportOutOfMemory("FileRead");
        return 0;
    }
    Reader r{};
    r.file = file;
    r.base = r.buffer = AlignedReadBuffer(GlobalLock(bufferBlock));
    r.maxLines = maxLines;
    r.ends = (form & TEXTFORM_LF) ? ENDS_LF : ENDS_CRLF;
    r.utf8 = (form & TEXTFORM_UTF8) != 0;
    BOOL atEnd = FALSE;
    while (!atEnd) {
        int got = 0;
        if (!ReadChunk(&r, &got, &atEnd) || !TakeChunk(&r, got, atEnd)) break;
    }
    info->result = r.failure;
    if (r.failure == TEXTFILE_OK || r.failure == TEXTFILE_NO_MEMORY) {
        info->lines = r.run.count;
        LinkLineRunBetween(&r.run, upper, lower);
        info->linked = 1;
        // The cursor and lineCount agree with the list before any box shows.
        if (editor.currentLine == upper) editor.currentIndex++;
        editor.currentLine = NodeAfter(upper);
    } else {
        FreeLineRun(&r.run);
    }
    if (r.failure == TEXTFILE_NO_MEMORY) ReportOutOfMemory("FileRead");  // the chain is whole
    GlobalUnlock(bufferBlock);
    GlobalFree(bufferBlock);
    return info->lines;
}
