// SPDX-License-Identifier: MIT
// FileWrite: a run of lines written to a text file.
//
// The lines go out through one buffer, each whole with its line end. The
// buffer comes from global memory when it can, and is the writer's own small
// one otherwise, so that a document can always be saved, even when its lines
// and the clipboard use up every handle or byte. It is written whenever it
// is full, so every write but the last is the buffer's whole size (a
// multiple of the page size, which the host's page cache takes fastest) and
// a line may run on from one write into the next. The file is opened so that its new content is staged apart
// from it (the file layer puts it in place at close), so every write and the
// close are checked and the first failure leaves the old file whole. Before
// the file is opened, one pass over the lines settles the line end that
// keeps them all (see TextFile.h).
#include <cstring>

#include "EditorState.h"
#include "files/TextFile.h"
#include "files/TextFileUtf8.h"
#include "text/LineList.h"
#include "text/LineReader.h"

namespace {

// The buffer sizes tried in turn. A large buffer keeps the number of writes
// (each a call into the host) small; the small ones still work when memory
// is short. Each fits the 16-bit count of one _lwrite.
const DWORD kBufferSizes[] = {61440, 1024, 512};

struct Writer {
    int file;
    char *buffer;
    size_t capacity;
    size_t used;
    DWORD written;  // bytes handed to the file so far
    BOOL failed;
};

BOOL Flush(Writer *w) {
    if (w->used == 0) return TRUE;  // never a 0-byte write: that cuts the file
    WORD count = static_cast<WORD>(w->used);
    w->used = 0;
    if (_lwrite(w->file, w->buffer, count) == count) {
        w->written += count;
        return TRUE;
    }
    w->failed = TRUE;  // a short count: the disk is full or the file is gone
    return FALSE;
}

// Adds n bytes to the buffer, writing it out each time it fills.
BOOL Put(Writer *w, const char *bytes, size_t n) {
    while (n > 0) {
        size_t room = w->capacity - w->used;
        size_t part = n < room ? n : room;
        std::memcpy(w->buffer + w->used, bytes, part);
        w->used += part;
        bytes += part;
        n -= part;
        if (w->used == w->capacity && !Flush(w)) return FALSE;
    }
    return TRUE;
}

// Adds a line's ANSI text as UTF-8: runs of ASCII as they are, each other
// character as its two or three bytes.
BOOL PutUtf8(Writer *w, const char *text, size_t n) {
    size_t from = 0;
    for (size_t i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(text[i]) < 0x80) continue;
        char bytes[4];
        int count = AnsiCharToUtf8(text[i], bytes);
        if (!Put(w, text + from, i - from) || !Put(w, bytes, static_cast<size_t>(count)))
            return FALSE;
        from = i + 1;
    }
    return Put(w, text + from, n - from);
}

HGLOBAL AllocateBuffer(size_t *capacity) {
    for (DWORD size : kBufferSizes) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        if (block) {
            *capacity = size;
            return block;
        }
    }
    return 0;
}

// The buffer when global memory has none to give (one save runs at a time).
char spareBuffer[512];

// A line ending in CR followed by an LF, or a line holding an LF, would
// make or break lines in a file of LF lines (a CR LF pair makes the whole
// file one of CR LF lines); with CR LF ends both read back as they are. A
// CR LF pair inside a line would end it in either form.
enum LineFit { FITS, NEEDS_CR_LF, FITS_NEITHER };

LineFit Fit(const char *text, size_t length, BOOL last) {
    BOOL holdsLf = FALSE;
    for (const char *at = text;
         (at = static_cast<const char *>(std::memchr(at, '\n', length - size_t(at - text))));
         ++at) {
        if (at > text && at[-1] == '\r') return FITS_NEITHER;
        holdsLf = TRUE;
    }
    // The last line ending in CR goes without its LF, so it reads back whole.
    BOOL endsInCr = length > 0 && text[length - 1] == '\r';
    return holdsLf || (endsInCr && !last) ? NEEDS_CR_LF : FITS;
}

SHORT Finish(TextFileInfo *info, TextFileResult why) {
    if (info) info->result = why;
    return why == TEXTFILE_OK ? 1 : 0;
}

}  // namespace

SHORT FormKeepingLines(HANDLE upper, HANDLE lower, SHORT form, SHORT *refused) {
    SHORT kept = form;
    LineReader reader;
    for (BOOL more = OpenLineReaderAfter(&reader, upper); more && reader.node != lower;
         more = ReadNextLine(&reader)) {
        LineFit fit = Fit(reader.text, std::strlen(reader.text), reader.next == lower);
        if (fit == FITS_NEITHER) {
            *refused = reader.index;
            CloseLineReader(&reader);
            return -1;
        }
        if (fit == NEEDS_CR_LF) kept = static_cast<SHORT>(kept & ~TEXTFORM_LF);
    }
    CloseLineReader(&reader);
    return kept;
}

BOOL FileWriteLines(int file, HANDLE upper, HANDLE lower, SHORT form, DWORD *written) {
    size_t capacity = sizeof spareBuffer;
    HGLOBAL block = AllocateBuffer(&capacity);
    char *buffer = block ? static_cast<char *>(GlobalLock(block)) : spareBuffer;
    Writer w{file, buffer, capacity, 0, 0, FALSE};
    const BOOL lf = (form & TEXTFORM_LF) != 0, utf8 = (form & TEXTFORM_UTF8) != 0;
    const char *end = lf ? "\n" : "\r\n";
    size_t endLength = lf ? 1 : 2;
    LineReader reader;
    for (BOOL more = OpenLineReaderAfter(&reader, upper); more && reader.node != lower && !w.failed;
         more = ReadNextLine(&reader)) {
        const char *text = reader.text;
        size_t length = std::strlen(text);
        BOOL put = utf8 ? PutUtf8(&w, text, length) : Put(&w, text, length);
        // An LF after a last line ending in CR would make the one CR LF
        // pair of the file: such a line goes without its end.
        BOOL joins = lf && length > 0 && text[length - 1] == '\r' && reader.next == lower;
        if (put && !joins) Put(&w, end, endLength);
    }
    CloseLineReader(&reader);
    if (!w.failed) Flush(&w);
    if (block) {
        GlobalUnlock(block);
        GlobalFree(block);
    }
    if (written) *written = w.written;
    return !w.failed;
}

SHORT FileWrite(LPCSTR name, OFSTRUCT *record, HANDLE upper, HANDLE lower, SHORT form,
                TextFileInfo *info) {
    SHORT refused = 0;
    form = FormKeepingLines(upper, lower, form, &refused);
    if (info) {
        info->lfLines = form >= 0 && (form & TEXTFORM_LF) ? 1 : 0;
        info->lines = refused;
    }
    if (form < 0) return Finish(info, TEXTFILE_LINE_HOLDS_END);  // nothing opened: the file stays
    // OF_CREATE: the new content starts empty (nothing of the old one is
    // copied first) and replaces the old at close; a missing file is made.
    int file = OpenFile(name, record, OF_CREATE | OF_WRITE | (name ? 0 : OF_REOPEN));
    if (file == HFILE_ERROR) return Finish(info, TEXTFILE_CANNOT_OPEN);
    BOOL written = FileWriteLines(file, upper, lower, form, nullptr);
    // After a failed write the layer drops the new content at close and
    // reports failure; otherwise the close is what puts it in place.
    BOOL closed = _lclose(file) == 0;
    return Finish(info, written && closed ? TEXTFILE_OK : TEXTFILE_WRITE_FAILED);
}
