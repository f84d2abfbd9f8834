// FileWrite: a run of lines written to a text file.
//
// The lines go out through one buffer in global memory, each whole with its
// line end; the buffer is written when the next line would not fit, and a
// line longer than the buffer is written straight from its text block. The
// file is opened so that its new content is staged apart from it (the file
// layer puts it in place at close), so every write and the close are checked
// and the first failure leaves the old file whole.
#include <cstring>

#include "EditorState.h"
#include "files/TextFile.h"
#include "text/LineList.h"

namespace {

// The buffer sizes tried in turn. A large buffer keeps the number of writes
// (each a call into the host) small; the small ones still work when memory
// is short.
const DWORD kBufferSizes[] = {32768, 1024, 512};
const size_t kPieceBytes = 32768;  // the most one _lwrite is given (its count is 16-bit)

struct Writer {
    int file;
    char *buffer;
    size_t capacity;
    size_t used;
    BOOL failed;
};

// Writes n bytes in pieces a 16-bit count can carry; any short count fails.
BOOL WriteBytes(Writer *w, const char *bytes, size_t n) {
    while (n > 0) {
        WORD piece = static_cast<WORD>(n < kPieceBytes ? n : kPieceBytes);
        if (_lwrite(w->file, bytes, piece) != piece) {
            w->failed = TRUE;
            return FALSE;
        }
        bytes += piece;
        n -= piece;
    }
    return TRUE;
}

BOOL Flush(Writer *w) {
    BOOL ok = WriteBytes(w, w->buffer, w->used);  // never a 0-byte write: that cuts the file
    w->used = 0;
    return ok;
}

// Puts one line and its line end into the buffer, flushing as needed.
BOOL PutLine(Writer *w, const char *text, size_t length, const char *end, size_t endLength) {
    if (w->used + length + endLength > w->capacity) {
        if (!Flush(w)) return FALSE;
        if (length + endLength > w->capacity) {
            if (!WriteBytes(w, text, length)) return FALSE;
            length = 0;
        }
    }
    std::memcpy(w->buffer + w->used, text, length);
    std::memcpy(w->buffer + w->used + length, end, endLength);
    w->used += length + endLength;
    return TRUE;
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

SHORT Finish(TextFileResult *result, TextFileResult why) {
    if (result) *result = why;
    return why == TEXTFILE_OK ? 1 : 0;
}

}  // namespace

SHORT FileWrite(LPCSTR name, OFSTRUCT *record, HANDLE upper, HANDLE lower, SHORT lfLines,
                TextFileResult *result) {
    // The buffer comes first: once the file is open its old content is
    // already on its way out, to be replaced at close.
    size_t capacity = 0;
    HGLOBAL block = AllocateBuffer(&capacity);
    if (!block) {
        MessageBox(editor.mainWindow, "Out of Memory", "Tamsa Edit - FileWrite()",
                   MB_ICONEXCLAMATION);
        return Finish(result, TEXTFILE_NO_MEMORY);
    }
    // OF_CREATE: the new content starts empty (nothing of the old one is
    // copied first) and replaces the old at close; a missing file is made.
    int file = OpenFile(name, record, OF_CREATE | OF_WRITE);
    if (file == HFILE_ERROR) {
        GlobalFree(block);
        return Finish(result, TEXTFILE_CANNOT_OPEN);
    }
    Writer w{file, static_cast<char *>(GlobalLock(block)), capacity, 0, FALSE};
    const char *end = lfLines ? "\n" : "\r\n";
    size_t endLength = lfLines ? 1 : 2;
    HANDLE node = LockNode(upper)->next;
    UnlockNode(upper);
    while (node != lower && !w.failed) {
        LineNode *fields = LockNode(node);
        HGLOBAL textBlock = fields->text;
        HANDLE next = fields->next;
        UnlockNode(node);
        const char *text = static_cast<const char *>(GlobalLock(textBlock));
        if (!text) text = "";  // not a line: the walk passed lower, and stops at the next lock
        PutLine(&w, text, std::strlen(text), end, endLength);
        GlobalUnlock(textBlock);
        node = next;
    }
    if (!w.failed) Flush(&w);
    // After a failed write the layer drops the new content at close and
    // reports failure; otherwise the close is what puts it in place.
    BOOL closed = _lclose(file) == 0;
    GlobalUnlock(block);
    GlobalFree(block);
    return Finish(result, !w.failed && closed ? TEXTFILE_OK : TEXTFILE_WRITE_FAILED);
}
