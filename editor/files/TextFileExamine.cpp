// SPDX-License-Identifier: MIT
// FileExamine: the lines a file would give, found without building them,
// and the memory they would take.
//
// The scan counts under both rules at once (every LF ends a line; only CR LF
// pairs end lines), since which one applies is known only at the end: the
// file is a file of CR LF lines as soon as it holds one pair.
#include <cstring>

#include "files/TextFile.h"
#include "files/TextFileUtf8.h"
#include "text/LineList.h"
#include "text/LineRun.h"

namespace {

struct LineScan {
    unsigned long long bytes;
    unsigned long long lfs, pairs;      // line ends under each rule
    unsigned long long runLf, runPair;  // characters of the current line under each
    unsigned long long longestLf, longestPair;
    BOOL lastWasCr;
};

// Advances the scan over n bytes.
void ScanBytes(LineScan *s, const char *bytes, size_t n) {
    s->bytes += n;
    size_t from = 0;
    while (from < n) {
        const void *found = std::memchr(bytes + from, '\n', n - from);
        size_t end = found ? static_cast<size_t>(static_cast<const char *>(found) - bytes) : n;
        size_t run = end - from;
        s->runLf += run;
        s->runPair += run;
        if (run > 0) s->lastWasCr = bytes[end - 1] == '\r';
        if (!found) return;
        s->lfs++;
        if (s->runLf > s->longestLf) s->longestLf = s->runLf;
        s->runLf = 0;
        if (s->lastWasCr) {  // a pair: the CR is not text
            s->pairs++;
            if (s->runPair - 1 > s->longestPair) s->longestPair = s->runPair - 1;
            s->runPair = 0;
        } else {  // an LF alone is a character of its line
            s->runPair++;
        }
        s->lastWasCr = FALSE;
        from = end + 1;
    }
}

// What FileRead holds at its peak besides the lines: its buffer.
enum { kReaderHandles = 1 };

// The scan's verdict under the rule that applies: the form given, or (form
// < 0) the one the file's line ends choose. Each line takes a node
// and a text block of its length + 1 bytes.
BOOL Judge(const LineScan *s, const TextFileRoom *room, SHORT form, TextFileInfo *info) {
    BOOL pairs = form < 0 ? s->pairs > 0 : !(form & TEXTFORM_LF);
    unsigned long long run = pairs ? s->runPair : s->runLf;
    unsigned long long ends = pairs ? s->pairs : s->lfs;
    unsigned long long lines = ends + (run > 0 ? 1 : 0);
    unsigned long long longest = pairs ? s->longestPair : s->longestLf;
    if (run > longest) longest = run;
    unsigned long long chars = s->bytes - (pairs ? 2 * ends : ends);
    unsigned long long handles = kHandlesPerLine * lines + kReaderHandles;
    unsigned long long bytes = lines * CompactLineBytes(0) + chars + kReadBlock;
    info->lfLines = form < 0 ? (!pairs && s->lfs > 0 ? 1 : 0) : (form & TEXTFORM_LF ? 1 : 0);
    if (longest > kMaxFileLineChars)
        info->result = TEXTFILE_LINE_TOO_LONG;
    else if (lines > static_cast<unsigned long long>(room->lines < 0 ? 0 : room->lines) ||
             handles > room->handles)
        info->result = TEXTFILE_TOO_MANY_LINES;
    else if (bytes > room->bytes)
        info->result = TEXTFILE_NO_MEMORY;
    else
        info->lines = static_cast<SHORT>(lines);
    return info->result == TEXTFILE_OK;
}

}  // namespace

TextFileRoom RoomNow(SHORT maxLines) {
    return TextFileRoom{maxLines, GlobalHandlesFree(), GlobalBytesFree()};
}

SHORT TextFormOf(const TextFileInfo *examined) {
    return static_cast<SHORT>((examined->lfLines ? TEXTFORM_LF : 0) |
                              (examined->kind == TEXT_UTF8 ? TEXTFORM_UTF8 : 0));
}

BOOL FileExamine(LPCSTR name, OFSTRUCT *record, const TextFileRoom *room, TextFileInfo *info) {
    int file = OpenFile(name, record, name ? OF_READ : OF_READ | OF_REOPEN);
    if (file == HFILE_ERROR) {
        *info = TextFileInfo{TEXTFILE_CANNOT_OPEN, 0, 0, 0, 0};
        return FALSE;
    }
    BOOL fits = FileExamineFrom(file, room, -1, info);
    _lclose(file);  // a reading handle has nothing to complete
    return fits;
}

BOOL FileExamineFrom(int file, const TextFileRoom *room, SHORT form, TextFileInfo *info) {
    *info = TextFileInfo{TEXTFILE_OK, 0, 0, 0, 0};
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kExamineBlock);
    if (!block) {
        info->result = TEXTFILE_NO_MEMORY;
        return FALSE;
    }
    char *buffer = AlignedReadBuffer(GlobalLock(block));
    LineScan scan{};
    Utf8Scan utf8{};
    for (;;) {
        WORD got = _lread(file, buffer, kExamineChunk);
        if (got == 0xFFFF) {
            info->result = TEXTFILE_READ_ERROR;
            break;
        }
        if (got == 0) break;  // a short read is followed by one that gives 0 at the end
        if (std::memchr(buffer, '\0', got)) {
            info->result = TEXTFILE_HAS_NUL;
            break;
        }
        ScanBytes(&scan, buffer, got);
        ScanUtf8(&utf8, buffer, got);
    }
    info->kind = Utf8KindOf(&utf8);
    GlobalUnlock(block);
    GlobalFree(block);
    return info->result == TEXTFILE_OK && Judge(&scan, room, form, info);
}
