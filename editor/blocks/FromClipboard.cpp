// SPDX-License-Identifier: MIT
// FromClipboard, FromPrimary: the text of the clipboard or of the primary
// selection turned into new lines above a line, which become the block.
//
// Sections: the text's lines; the run of new lines; FromClipboard and
// FromPrimary.
//
// The text is taken up to its first NUL (or the end of its block), and only
// its usable part, up to and including its last LF, becomes lines. Lines end
// as in text files: when the usable part holds a CR LF pair, each pair ends
// a line and a lone CR or LF is a character of its line (61 0A 62 0D 0A is
// the one line a, LF, b), and what follows the last pair is a last line;
// otherwise each LF ends a line. No scan goes past the usable part.
//
// The text is read once: its lines are built apart from the list as they
// are found. A line the run cannot take (one too many, one too long, or
// memory short) stops the building there, and the rest is only counted and
// measured, so that a text the document cannot hold is refused, its run
// freed, before anything changes; when it was the memory handles that ran
// short, the history gives up its own for the rest, which is then built.
// The clipboard (or the selection's block) is released before the block
// changes and before any message is shown.
#include <cstdio>
#include <cstring>

#include "EditorState.h"
#include "blocks/Blocks.h"
#include "blocks/BlocksInternal.h"
#include "files/TextFile.h"
#include "text/History.h"
#include "text/LineList.h"
#include "text/LineRun.h"
#include "view/View.h"

namespace {

// --- the text's lines ------------------------------------------------------

struct ClipText {
    const char *bytes;
    DWORD usable;  // bytes up to and including the last LF; 0: none
    BOOL crlf;     // lines end at CR LF pairs rather than at every LF
};

ClipText ReadText(const char *bytes, DWORD size) {
    DWORD length = static_cast<DWORD>(strnlen(bytes, size));
    const void *lastLf = memrchr(bytes, '\n', length);
    ClipText text{bytes, 0, FALSE};
    if (!lastLf) return text;
    text.usable = static_cast<DWORD>(static_cast<const char *>(lastLf) - bytes) + 1;
    text.crlf = memmem(bytes, text.usable, "\r\n", 2) != nullptr;
    return text;
}

// The length of the line that starts at `from` (before the usable part's
// end); *next is where the line after it starts.
DWORD LineAt(const ClipText &text, DWORD from, DWORD *next) {
    const char *start = text.bytes + from;
    const char *end = text.bytes + text.usable;
    // Each line holds an LF ahead: the usable part ends with one. In CR LF
    // text only an LF after a CR of the line ends it.
    for (const char *lf = start;; ++lf) {
        lf = static_cast<const char *>(std::memchr(lf, '\n', static_cast<size_t>(end - lf)));
        if (!text.crlf) {
            *next = static_cast<DWORD>(lf + 1 - text.bytes);
            return static_cast<DWORD>(lf - start);
        }
        if (lf > start && lf[-1] == '\r') {
            *next = static_cast<DWORD>(lf + 1 - text.bytes);
            return static_cast<DWORD>(lf - 1 - start);
        }
        if (lf + 1 == end) {  // the last line, after the last pair, ends in a lone LF
            *next = text.usable;
            return static_cast<DWORD>(end - start);
        }
    }
}

// Counts the lines from `from` on, stopping beyond `most`, and measures
// the longest.
DWORD CountLines(const ClipText &text, DWORD from, DWORD most, DWORD *longest) {
    DWORD count = 0;
    *longest = 0;
    for (; from < text.usable && count <= most; ++count) {
        DWORD length = LineAt(text, from, &from);
        if (length > *longest) *longest = length;
    }
    return count;
}

// --- the run of new lines --------------------------------------------------

// Builds the lines from *from on into the run, up to `most` lines in all;
// stops at a line longer than a line can be, one past `most` or one memory
// has no room for, *from then its start.
void BuildLines(const ClipText &text, DWORD *from, DWORD most, LineRun *run) {
    while (*from < text.usable && static_cast<DWORD>(run->count) < most) {
        DWORD next = 0;
        DWORD length = LineAt(text, *from, &next);
        if (length > kMaxFileLineChars || !AppendRunLine(run, text.bytes + *from, length, 1))
            return;
        *from = next;
    }
}

// How many more lines the document can hold: its 16-bit count, and the
// memory handles its lines take.
DWORD LinesThatFit(void) {
    DWORD byCount = static_cast<DWORD>(kMaxDocumentLines - editor.document.lineCount);
    // The history gives its handles up.
    DWORD byHandles = (GlobalHandlesFree() + HistoryHandles()) / kHandlesPerLine;
    return byCount < byHandles ? byCount : byHandles;
}

// A text the document cannot take, told before anything has changed.
void Refuse(LPCSTR why) {
    MessageBox(editor.frame.mainWindow, why, "Tamsa Edit - FromClipboard()", MB_ICONEXCLAMATION);
}

// The most lines a document holds: the lines of the memory layer's 65,535
// handles, less the two sentinels' and the clipboard text's.
enum { kDocumentLinesAtBest = (65535 - 3) / kHandlesPerLine };

// A count with its thousands set apart: "87,982".
void PutCount(char *out, size_t size, DWORD n) {
    char digits[16];
    int length = std::snprintf(digits, sizeof digits, "%lu", static_cast<unsigned long>(n));
    size_t at = 0;
    for (int i = 0; i < length && at + 2 < size; ++i) {
        if (i > 0 && (length - i) % 3 == 0) out[at++] = ',';
        out[at++] = digits[i];
    }
    out[at] = '\0';
}

// Why a text of `lines` lines (more, when not `whole`) cannot be pasted
// beside the document's, which has room for `room` more: the one message
// for every such text, with its figures. `holder`: "clipboard" or
// "selection".
LPCSTR TooManyLines(LPCSTR holder, DWORD lines, BOOL whole, DWORD room) {
    static char why[128];
    char count[16], bound[16];
    PutCount(count, sizeof count, lines);
    if (lines > kDocumentLinesAtBest) {
        PutCount(bound, sizeof bound, kDocumentLinesAtBest);
        std::snprintf(why, sizeof why, "The %s holds %s%s lines; a document holds at most %s",
                      holder, whole ? "" : "more than ", count, bound);
    } else {
        PutCount(bound, sizeof bound, room);
        std::snprintf(why, sizeof why, "The %s holds %s lines; the document has room for %s more",
                      holder, count, bound);
    }
    return why;
}

// --- FromClipboard and FromPrimary ------------------------------------------

// A text's lines, built apart from the list (or refused), while its source
// is still held.
struct Taken {
    LPCSTR refusal;
    LineRun run;
    BOOL whole;
};

Taken TakeLines(LPCSTR holder, const char *bytes, DWORD size) {
    ClipText text = bytes ? ReadText(bytes, size) : ClipText{nullptr, 0, FALSE};
    const DWORD room = LinesThatFit();
    Taken taken{nullptr, LineRun{}, TRUE};
    DWORD from = 0;
    BuildLines(text, &from, room, &taken.run);
    if (from == text.usable) return taken;
    // Stopped short: what is left decides, counted beyond the room only when
    // the text is refused for its lines, to say how many it holds.
    const DWORD built = static_cast<DWORD>(taken.run.count);
    DWORD longest = 0;
    DWORD lines = built + CountLines(text, from, room - built, &longest);
    if (lines > room) lines = built + CountLines(text, from, 0xFFFFFFFFu, &longest);
    taken.refusal = lines > room                  ? TooManyLines(holder, lines, TRUE, room)
                    : longest > kMaxFileLineChars ? "A line is too long to be pasted"
                                                  : nullptr;
    if (taken.refusal) {
        FreeLineRun(&taken.run);
        return taken;
    }
    // Memory ran out: the building goes on only when the handles were short
    // and the history gives up its own for the rest.
    if (GlobalHandlesFree() < kHandlesPerLine) {
        (void)YieldHistoryHandles(kHandlesPerLine * (lines - built));
        BuildLines(text, &from, room, &taken.run);
    }
    taken.whole = from == text.usable;
    return taken;
}

// Once the source is given back: the lines linked in above `node` as the
// block, or the refusal shown.
WORD PlaceLines(HANDLE node, Taken *taken) {
    if (taken->refusal) {
        Refuse(taken->refusal);
        return 0;
    }
    // The old block is cleared before the new lines join the list: they may
    // go inside it.
    if (editor.block.blockMarked) ClearBlock();
    LineRun &run = taken->run;
    LinkLineRun(&run, node);
    if (run.count > 0) {
        editor.block.blockFirst = run.first;
        editor.block.blockLast = run.last;
        editor.block.blockMarked = 1;
        editor.block.primaryStale = 1;
    }
    if (!taken->whole) ReportOutOfMemory("FromClipboard");
    return static_cast<WORD>(run.count);
}

}  // namespace

WORD FromClipboard(HANDLE node) {
    const WORD format = ClipboardFormat();
    if (!IsClipboardFormatAvailable(format)) return 0;
    if (!OpenClipboard(editor.frame.mainWindow)) {
        MessageBeep(0);  // another window holds it open
        return 0;
    }
    HGLOBAL data = GetClipboardData(format);
    if (!data) {
        // The text could not be had: the desktop's is larger than any paste
        // can take (said with its figures), or the program holding it did
        // not hand it over, or memory is short (a beep). Nothing changes.
        DWORD lines = 0;
        BOOL whole = FALSE;
        BOOL overflow = GetClipboardOverflow(&lines, &whole);
        BOOL lackedMemory = ClipboardLackedMemory();
        CloseClipboard();
        // Past the bound of bytes with no more lines than a document holds,
        // the text must hold a line longer than any line can be.
        if (overflow && lines > kDocumentLinesAtBest)
            Refuse(TooManyLines("clipboard", lines, whole, LinesThatFit()));
        else if (overflow)
            Refuse("A line is too long to be pasted");
        else if (lackedMemory)
            ReportOutOfMemory("FromClipboard");
        else
            MessageBeep(0);
        return 0;
    }
    const char *bytes = static_cast<const char *>(GlobalLock(data));
    Taken taken = TakeLines("clipboard", bytes, GlobalSize(data));
    if (bytes) GlobalUnlock(data);
    CloseClipboard();
    return PlaceLines(node, &taken);
}

WORD FromPrimary(HANDLE node) {
    HGLOBAL data = GetPrimarySelection(ClipboardFormat());
    if (!data) {
        MessageBeep(0);  // none, or its program did not hand it over
        return 0;
    }
    const char *bytes = static_cast<const char *>(GlobalLock(data));
    Taken taken = TakeLines("selection", bytes, GlobalSize(data));
    if (bytes) GlobalUnlock(data);
    GlobalFree(data);
    return PlaceLines(node, &taken);
}
