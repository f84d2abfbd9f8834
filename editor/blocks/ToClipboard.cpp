// ToClipboard: the lines of a run put on the clipboard as CF_TEXT, each
// followed by CR LF, the whole ended by one NUL.
//
// The text is built in one movable block that grows by each line as it is
// copied (the memory layer keeps room ahead, so the text is not copied
// again at every line), with 32-bit sizes: a block of any size fits. The
// clipboard is opened only once the text is whole, so a shortage leaves it
// as it was, and no message box runs while it is open.
#include <cstring>

#include "EditorState.h"
#include "blocks/Blocks.h"
#include "blocks/BlocksInternal.h"
#include "text/LineList.h"

namespace {

// Appends `length` bytes of `bytes` and a CR LF to the text of `*size`
// bytes; FALSE when the block could not grow (it is then as it was).
BOOL AppendLine(HGLOBAL text, DWORD *size, const char *bytes, DWORD length) {
    if (!GlobalReAlloc(text, *size + length + 2, GMEM_MOVEABLE)) return FALSE;
    char *out = static_cast<char *>(GlobalLock(text)) + *size;
    std::memcpy(out, bytes, length);
    out[length] = '\r';
    out[length + 1] = '\n';
    GlobalUnlock(text);
    *size += length + 2;
    return TRUE;
}

// The text of the lines from first through last, or 0 when memory ran out
// (nothing is left allocated).
HGLOBAL BuildText(HANDLE first, HANDLE last) {
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!text) return 0;
    DWORD size = 0;
    HANDLE stop = NodeAfter(last);
    for (HANDLE node = first; node != stop && node != editor.tailNode; node = NodeAfter(node)) {
        const char *line = LockLineText(node);
        BOOL grown = AppendLine(text, &size, line, static_cast<DWORD>(std::strlen(line)));
        UnlockLineText(node);
        if (!grown) {
            GlobalFree(text);
            return 0;
        }
    }
    if (!GlobalReAlloc(text, size + 1, GMEM_MOVEABLE)) {
        GlobalFree(text);
        return 0;
    }
    static_cast<char *>(GlobalLock(text))[size] = '\0';
    GlobalUnlock(text);
    return text;
}

}  // namespace

WORD ToClipboard(HANDLE first, HANDLE last) {
    HGLOBAL text = BuildText(first, last);
    if (!text) {
        ShowOutOfMemory("Tamsa Edit - ToClipboard()");
        return 0;
    }
    if (!OpenClipboard(editor.mainWindow)) {
        // Another window holds the clipboard open: it keeps what it has.
        GlobalFree(text);
        MessageBeep(0);
        return 0;
    }
    EmptyClipboard();
    BOOL handedOver = SetClipboardData(CF_TEXT, text) != 0;
    CloseClipboard();
    if (!handedOver) GlobalFree(text);
    return handedOver ? 1 : 0;
}
