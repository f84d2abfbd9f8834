// SPDX-License-Identifier: MIT
// ToClipboard: the lines of a run put on the clipboard as text, each
// followed by CR LF, the whole ended by one NUL.
//
// The text is built in one movable block, held locked while lines are
// copied into it and grown with room ahead when it runs out, with 32-bit
// sizes: a block of any size fits. The clipboard is opened only once the
// text is whole, so a shortage leaves it as it was, and no message box runs
// while it is open.
#include <cstdint>
#include <cstring>

#include "EditorState.h"
#include "blocks/Blocks.h"
#include "blocks/BlocksInternal.h"
#include "files/TextFile.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

// Copies a line's characters up to its NUL, at most `bound` of them (the
// size of its block), to `out`; returns how many. One pass of 8-byte words:
// a line's text seldom starts on a word, and measuring it with strlen before
// copying it costs as much again.
DWORD CopyLineChars(char *out, const char *line, DWORD bound) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    DWORD i = 0;
    for (; i + 8 <= bound; i += 8) {
        uint64_t word;
        std::memcpy(&word, line + i, 8);
        if ((word - kOnes) & ~word & kHighs) break;  // a NUL among these eight
        std::memcpy(out + i, &word, 8);
    }
    for (; i < bound && line[i] != '\0'; ++i) out[i] = line[i];
    return i;
}

// The clipboard text as it is built: held locked between growths, so that a
// line costs no call on its block but when the room runs out.
struct Builder {
    HGLOBAL text;
    char *bytes;  // locked, or null between growths
    DWORD size;
    DWORD room;  // the block's size as last asked for
};

// Makes room for `more` bytes after the text; FALSE when the block could
// not grow (it is then as it was, unlocked).
BOOL MakeRoom(Builder *b, DWORD more) {
    if (b->size + more <= b->room) return TRUE;
    // Half as much again each time: a long run grows the block a few dozen
    // times in all.
    DWORD room = b->size + more + (b->size + more) / 2;
    GlobalUnlock(b->text);
    b->bytes = nullptr;
    if (!GlobalReAlloc(b->text, room, GMEM_MOVEABLE)) return FALSE;
    b->bytes = static_cast<char *>(GlobalLock(b->text));
    b->room = room;
    return TRUE;
}

// Appends the text of the line `node` and a CR LF; FALSE when the block
// could not grow.
BOOL AppendLine(Builder *b, HANDLE node) {
    HGLOBAL lineText = LineTextBlock(node);
    const char *line = lineText ? static_cast<const char *>(GlobalLock(lineText)) : nullptr;
    // Room for every byte of the line's block and the CR LF: the NUL is in
    // the block, so its characters are at most one fewer than its bytes.
    DWORD bound = line ? GlobalSize(lineText) : 0;
    BOOL grown = MakeRoom(b, bound + 1);
    if (grown) {
        char *out = b->bytes + b->size;
        DWORD length = line ? CopyLineChars(out, line, bound) : 0;
        out[length] = '\r';
        out[length + 1] = '\n';
        b->size += length + 2;
    }
    if (line) GlobalUnlock(lineText);
    return grown;
}

// The text of the lines from first through last, or 0 when memory ran out
// (nothing is left allocated).
HGLOBAL BuildText(HANDLE first, HANDLE last) {
    Builder b{GlobalAlloc(GMEM_MOVEABLE, 0), nullptr, 0, 0};
    if (!b.text) return 0;
    b.bytes = static_cast<char *>(GlobalLock(b.text));
    HANDLE stop = NodeAfter(last);
    BOOL whole = TRUE;
    for (HANDLE node = first; whole && node != stop && node != editor.document.tailNode;
         node = NodeAfter(node))
        whole = AppendLine(&b, node);
    if (whole) whole = MakeRoom(&b, 1);
    if (b.bytes) GlobalUnlock(b.text);
    // The room ahead goes back; the text and its NUL stay.
    if (!whole || !GlobalReAlloc(b.text, b.size + 1, GMEM_MOVEABLE)) {
        GlobalFree(b.text);
        return 0;
    }
    static_cast<char *>(GlobalLock(b.text))[b.size] = '\0';
    GlobalUnlock(b.text);
    return b.text;
}

}  // namespace

WORD ClipboardFormat(void) {
    return editor.file.textKind == TEXT_RAW_UTF8 ? CF_UTF8TEXT : CF_TEXT;
}

WORD ToClipboard(HANDLE first, HANDLE last) {
    HGLOBAL text = BuildText(first, last);
    if (!text) {
        ReportOutOfMemory("ToClipboard");
        return 0;
    }
    if (!OpenClipboard(editor.frame.mainWindow)) {
        // Another window holds the clipboard open: it keeps what it has.
        GlobalFree(text);
        MessageBeep(0);
        return 0;
    }
    EmptyClipboard();
    BOOL handedOver = SetClipboardData(ClipboardFormat(), text) != 0;
    CloseClipboard();
    if (!handedOver) GlobalFree(text);
    // The desktop found no memory to take the text: the clipboard is as it
    // was (the text freed with it), so a Cut removes nothing.
    if (handedOver && ClipboardLackedMemory()) {
        ReportOutOfMemory("ToClipboard");
        return 0;
    }
    return handedOver ? 1 : 0;
}

void OfferBlockAsPrimary() {
    if (!editor.block.primaryStale || !editor.block.blockMarked) return;
    editor.block.primaryStale = 0;
    // Offered in the background, unasked: when memory is short the
    // selection keeps what it held, without a message.
    HGLOBAL text = BuildText(editor.block.blockFirst, editor.block.blockLast);
    if (!text) return;
    SetPrimarySelection(ClipboardFormat(), static_cast<const char *>(GlobalLock(text)));
    GlobalUnlock(text);
    GlobalFree(text);
}
