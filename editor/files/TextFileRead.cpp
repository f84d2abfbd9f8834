// SPDX-License-Identifier: MIT
// FileRead: a text file turned into a run of new compact lines.
//
// Sections: the reader's state; the lines; finding the form; one chunk;
// FileRead; FileReadWhole.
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
// Which LF ends a line is decided for the whole file: FileRead is told (the
// examination has seen every byte): in a file of LF lines every LF ends a
// line, in a file of CR LF lines only the LF of a pair does. FileReadWhole
// finds it as it reads: the first line end decides, which is certain when
// it is a pair and a guess when it is a lone LF; a pair after that proves
// the guess wrong. It likewise takes UTF-8 text for what it looks like so
// far, turning each line that holds characters beyond ASCII into ANSI text
// while every such character read is one of the ANSI set; a byte that
// proves the text is not such UTF-8 after a line was turned proves that
// guess wrong. A wrong guess gives up the lines, and the caller examines
// the file and reads it again, as without the guess. A line that memory
// has no room for (beside the document the file is to replace) is not
// made, and neither are the lines after it: they are counted, so that the
// caller reads them from where they start once it has freed the document.
#include <bit>
#include <cstdint>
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
    SHORT lines;             // the lines found so far, made or (counting) counted
    DWORD offset;            // the file's offset of buffer[0]
    // FileReadWhole: the form is found while reading.
    BOOL finding;
    BOOL counting;   // memory ran short: the lines from restAt on are counted, not made
    DWORD restAt;    // the file's offset of the first line not made
    unsigned long long fileBytes, lineEnds;  // for the room the whole file needs
    BOOL endsFound;  // a line end has chosen `ends`
    BOOL chunkHigh;  // the chunk being taken holds a byte beyond ASCII
    BOOL lineHigh;   // the line being looked for holds a byte beyond ASCII
    BOOL turned;     // a line was turned from UTF-8 into ANSI text
    BOOL misjudged;  // a guess was wrong: the lines made are not the file's
    Utf8Scan scan;   // the kind of the text read so far
};

BOOL Fail(Reader *r, TextFileResult why) {
    if (r->failure == TEXTFILE_OK) r->failure = why;
    return FALSE;
}

BOOL Misjudged(Reader *r) {
    r->misjudged = TRUE;
    return FALSE;
}

// --- the lines --------------------------------------------------------

// Whether the text so far is UTF-8 of ANSI characters, every character
// whole.
BOOL StillAnsiUtf8(const Utf8Scan *s) {
    return !s->malformed && !s->beyondAnsi && s->heldCount == 0;
}

// Makes one compact line of the n bytes and appends it to the run. A line
// of UTF-8 is turned into ANSI text where it lies in the buffer, so its
// block is made at its final size. While the form is being found, a line
// beyond ASCII is turned while the text so far allows it; one that cannot
// be after another was proves that guess wrong.
BOOL MakeLine(Reader *r, char *bytes, DWORD n) {
    if (n > kMaxFileLineChars) return Fail(r, TEXTFILE_LINE_TOO_LONG);
    if (r->lines >= r->maxLines) return Fail(r, TEXTFILE_TOO_MANY_LINES);
    if (r->utf8) {
        n = Utf8ToAnsi(bytes, n);
    } else if (r->lineHigh) {
        if (StillAnsiUtf8(&r->scan)) {
            n = Utf8ToAnsi(bytes, n);
            r->turned = TRUE;
        } else if (r->turned) {
            return Misjudged(r);
        }
        r->lineHigh = FALSE;
    }
    if (!r->counting && !AppendRunLine(&r->run, bytes, n, 0)) {
        if (!r->finding) return Fail(r, TEXTFILE_NO_MEMORY);
        // Memory is short beside the document: the rest is read once it
        // is gone, and only counted now.
        r->counting = TRUE;
        r->restAt = r->offset + static_cast<DWORD>(bytes - r->buffer);
    }
    r->lines++;
    return TRUE;
}

// --- finding the form -----------------------------------------------------

using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Words16 = uint64_t __attribute__((vector_size(16)));

// The index of the first byte of sixteen that is set (one is).
int FirstSet(Bytes16 hits) {
    const Words16 words = reinterpret_cast<Words16>(hits);
    if constexpr (std::endian::native == std::endian::little)
        return words[0] ? std::countr_zero(words[0]) / 8 : 8 + std::countr_zero(words[1]) / 8;
    else
        return words[0] ? std::countl_zero(words[0]) / 8 : 8 + std::countl_zero(words[1]) / 8;
}

// The first LF or NUL from `from` on, or `end`; *high tells whether a byte
// beyond ASCII comes before it. Sixteen bytes at a time, so that in a chunk
// beyond ASCII the search for the line end sees every byte's high bit on
// the way instead of in a pass of its own.
const char *FindLfOrNul(const char *from, const char *end, BOOL *high) {
    static const Bytes16 kLanes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    Bytes16 seen = {};
    const char *p = from;
    for (; end - p >= 16; p += 16) {
        Bytes16 bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        const Bytes16 hits = reinterpret_cast<Bytes16>((bytes == '\n') | (bytes == 0));
        const Words16 any = reinterpret_cast<Words16>(hits);
        if (any[0] | any[1]) {
            const int at = FirstSet(hits);
            seen |= bytes & reinterpret_cast<Bytes16>(kLanes < static_cast<unsigned char>(at));
            p += at;
            end = p;  // found
            break;
        }
        seen |= bytes;
    }
    unsigned char rest = 0;
    for (; p < end && *p != '\n' && *p != '\0'; ++p) rest |= static_cast<unsigned char>(*p);
    const Words16 words = reinterpret_cast<Words16>(seen);
    *high = (((words[0] | words[1]) & 0x8080808080808080ull) != 0) || (rest & 0x80) != 0;
    return p;
}

// Whether any of the n bytes at `bytes` is beyond ASCII: one pass over a
// chunk, sixteen bytes at a time, so that a chunk of ASCII is searched for
// its line ends alone.
BOOL AnyHigh(const char *bytes, size_t n) {
    Bytes16 a = {}, b = {}, c = {}, d = {};  // four at a time, none waiting for another
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        Bytes16 pa, pb, pc, pd;
        std::memcpy(&pa, bytes + i, 16);
        std::memcpy(&pb, bytes + i + 16, 16);
        std::memcpy(&pc, bytes + i + 32, 16);
        std::memcpy(&pd, bytes + i + 48, 16);
        a |= pa;
        b |= pb;
        c |= pc;
        d |= pd;
    }
    Bytes16 seen = a | b | c | d;
    for (; i + 16 <= n; i += 16) {
        Bytes16 piece;
        std::memcpy(&piece, bytes + i, sizeof piece);
        seen |= piece;
    }
    unsigned char rest = 0;
    for (; i < n; ++i) rest |= static_cast<unsigned char>(bytes[i]);
    const Words16 words = reinterpret_cast<Words16>(seen);
    return (((words[0] | words[1]) & 0x8080808080808080ull) != 0) || (rest & 0x80) != 0;
}

// The n bytes at `from`, up to and with an LF or to the end of the file,
// were looked at: the text they hold is scanned when it goes beyond ASCII. A
// scan that already failed stays failed. (A part of a line carried to the
// next chunk is looked at again there: scanning whole pieces of text that
// end in an LF twice finds what scanning them once does.)
void SeeText(Reader *r, const char *from, size_t n, BOOL high) {
    if (!high) return;
    r->lineHigh = TRUE;
    if (!r->scan.malformed) ScanUtf8(&r->scan, from, n);
}

// The first line end chooses the line ends: a pair makes a file of CR LF
// lines, a lone LF one of LF lines, until a pair shows otherwise.
BOOL FitsFoundEnds(Reader *r, const char *buffer, int i) {
    const BOOL pair = i > 0 && buffer[i - 1] == '\r';
    if (!r->endsFound) {
        r->ends = pair ? ENDS_CRLF : ENDS_LF;
        r->endsFound = TRUE;
    }
    return !(pair && r->ends == ENDS_LF) || Misjudged(r);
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

// The first LF or NUL from buffer[from] on (the buffer ends in a NUL of its
// own at `got`). While the form is found, the text before it is looked at
// too, when it ends in an LF or the file.
const char *NextLfOrNul(Reader *r, char *buffer, int from, int got, BOOL atEnd) {
    if (!r->finding || !r->chunkHigh) return strchrnul(buffer + from, '\n');
    BOOL high = FALSE;
    const char *found = FindLfOrNul(buffer + from, buffer + got, &high);
    const size_t n = static_cast<size_t>(found - buffer - from);
    if (*found == '\n')
        SeeText(r, buffer + from, n + 1, high);
    else if (atEnd && found == buffer + got)
        SeeText(r, buffer + from, n, high);
    return found;
}

// Turns the got bytes of the buffer into lines as far as the last line end
// and carries the rest over to the next chunk; at the end of the file the
// rest is the last line. One search a line, for LF or NUL at once: an LF
// either ends the line or (a lone LF in a file of CR LF lines) is a
// character of it; a NUL before the end refuses the file.
BOOL TakeChunk(Reader *r, int got, BOOL atEnd) {
    char *buffer = r->buffer;
    buffer[got] = '\0';
    if (r->finding) r->chunkHigh = AnyHigh(buffer, static_cast<size_t>(got));
    int keep = 0;  // the start of the line being looked for
    for (int from = 0;;) {
        const char *found = NextLfOrNul(r, buffer, from, got, atEnd);
        int end = static_cast<int>(found - buffer);
        if (*found == '\0') {
            if (end < got) return Fail(r, TEXTFILE_HAS_NUL);
            break;
        }
        from = end + 1;
        if (r->finding && !FitsFoundEnds(r, buffer, end)) return FALSE;
        if (!EndsLine(r, buffer, end)) continue;
        r->lineEnds++;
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
    r->offset += static_cast<DWORD>(keep);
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
        r->fileBytes += n;
    }
    *got = total;
    return TRUE;
}

// Reads the whole file into r->run with the reading buffer of bufferBlock,
// until the end or the first failure.
void ReadAll(Reader *r, HGLOBAL bufferBlock) {
    r->base = r->buffer = AlignedReadBuffer(GlobalLock(bufferBlock));
    BOOL atEnd = FALSE;
    while (!atEnd) {
        int got = 0;
        if (!ReadChunk(r, &got, &atEnd) || !TakeChunk(r, got, atEnd)) break;
    }
    GlobalUnlock(bufferBlock);
}

}  // namespace

// --- FileRead ------------------------------------------------------------

SHORT FileRead(LPCSTR name, OFSTRUCT *record, HANDLE upper, HANDLE lower, SHORT maxLines,
               SHORT form, TextFileInfo *info) {
    return FileReadAt(name, record, 0, upper, lower, maxLines, form, info);
}

SHORT FileReadAt(LPCSTR name, OFSTRUCT *record, DWORD offset, HANDLE upper, HANDLE lower,
                 SHORT maxLines, SHORT form, TextFileInfo *info) {
    const SHORT lf = (form & TEXTFORM_LF) ? SHORT(1) : SHORT(0);
    int file = OpenFile(name, record, name ? OF_READ : OF_READ | OF_REOPEN);
    if (file == HFILE_ERROR) {
        *info = TextFileInfo{TEXTFILE_CANNOT_OPEN, 0, lf, 0, 0};
        return 0;
    }
    SHORT lines = 0;
    if (offset != 0 && _llseek(file, static_cast<LONG>(offset), 0) != static_cast<LONG>(offset))
        *info = TextFileInfo{TEXTFILE_READ_ERROR, 0, lf, 0, 0};
    else
        lines = FileReadFrom(file, upper, lower, maxLines, form, info);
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
    r.maxLines = maxLines;
    r.ends = (form & TEXTFORM_LF) ? ENDS_LF : ENDS_CRLF;
    r.utf8 = (form & TEXTFORM_UTF8) != 0;
    ReadAll(&r, bufferBlock);
    info->result = r.failure;
    if (r.failure == TEXTFILE_OK || r.failure == TEXTFILE_NO_MEMORY) {
        info->lines = r.run.count;
        LinkLineRunBetween(&r.run, upper, lower);
        info->linked = 1;
        // The cursor and lineCount agree with the list before any box shows.
        if (editor.document.currentLine == upper) editor.document.currentIndex++;
        editor.document.currentLine = NodeAfter(upper);
    } else {
        FreeLineRun(&r.run);
    }
    if (r.failure == TEXTFILE_NO_MEMORY) ReportOutOfMemory("FileRead");  // the chain is whole
    GlobalFree(bufferBlock);
    return info->lines;
}

// --- FileReadWhole -----------------------------------------------------------

namespace {

// Whether the whole file the reader counted fits the room, judged as the
// examination judges it.
BOOL FitsRoom(const Reader *r, const TextFileRoom *room) {
    const unsigned long long lines = static_cast<unsigned long long>(r->lines);
    const unsigned long long chars =
        r->fileBytes - (r->ends == ENDS_CRLF ? 2 * r->lineEnds : r->lineEnds);
    return 2 * lines + 1 <= room->handles &&
           lines * CompactLineBytes(0) + chars + kReadBlock <= room->bytes;
}

}  // namespace

BOOL FileReadWhole(LPCSTR name, OFSTRUCT *record, const TextFileRoom *room, LineRun *run,
                   DWORD *restAt, TextFileInfo *info) {
    *info = TextFileInfo{TEXTFILE_OK, 0, 0, 0, 0};
    *restAt = 0;
    int file = OpenFile(name, record, name ? OF_READ : OF_READ | OF_REOPEN);
    if (file == HFILE_ERROR) {
        info->result = TEXTFILE_CANNOT_OPEN;
        return FALSE;
    }
    HGLOBAL bufferBlock = GlobalAlloc(GMEM_MOVEABLE, kReadBlock);
    Reader r{};
    r.file = file;
    r.maxLines = room->lines < 0 ? SHORT(0) : room->lines;
    r.finding = TRUE;
    if (bufferBlock) {
        ReadAll(&r, bufferBlock);
        GlobalFree(bufferBlock);
    } else {
        r.failure = TEXTFILE_NO_MEMORY;
    }
    _lclose(file);
    info->result = r.failure;
    if (r.failure != TEXTFILE_OK || r.misjudged || (r.counting && !FitsRoom(&r, room))) {
        FreeLineRun(&r.run);
        return FALSE;
    }
    *run = r.run;
    if (r.counting) *restAt = r.restAt;
    info->lines = r.lines;
    info->lfLines = r.endsFound && r.ends == ENDS_LF ? 1 : 0;
    info->kind = Utf8KindOf(&r.scan);
    return TRUE;
}
