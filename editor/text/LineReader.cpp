// SPDX-License-Identifier: MIT
// The read-only line reader: its own node and number, walked by the links
// from wherever the editing cursor stands.
#include "text/LineReader.h"

#include "EditorState.h"
#include "text/LineList.h"
#include "text/LineListInternal.h"

namespace {

BOOL IsLine(HANDLE node) {
    return node != 0 && node != editor.headNode && node != editor.tailNode;
}

}  // namespace

// The cursor may stand on the row after the last line (tailNode, lineCount):
// the walk then starts from there, upward.
void OpenLineReader(LineReader *reader, SHORT index) {
    LINE_CHECK(index >= 0 && index < editor.lineCount);
    HANDLE node = editor.currentLine;
    SHORT at = editor.currentIndex;
    while (at > index) {
        node = NodeBefore(node);
        LINE_CHECK(IsLine(node));  // the head before the line numbered `index`
        at--;
    }
    while (at < index) {
        node = NodeAfter(node);
        LINE_CHECK(IsLine(node));  // the tail before it
        at++;
    }
    LINE_CHECK(IsLine(node));
    *reader = LineReader{node, index, LockLineText(node)};
}

BOOL OpenLineReaderAfter(LineReader *reader, HANDLE upper) {
    HANDLE node = NodeAfter(upper);
    if (!IsLine(node)) {
        *reader = LineReader{0, 0, nullptr};
        return FALSE;
    }
    *reader = LineReader{node, 0, LockLineText(node)};
    return TRUE;
}

BOOL ReadNextLine(LineReader *reader) {
    if (!reader->node) return FALSE;
    UnlockLineText(reader->node);
    HANDLE after = NodeAfter(reader->node);
    if (!IsLine(after)) {
        *reader = LineReader{0, static_cast<SHORT>(reader->index + 1), nullptr};
        return FALSE;
    }
    *reader = LineReader{after, static_cast<SHORT>(reader->index + 1), LockLineText(after)};
    return TRUE;
}

void CloseLineReader(LineReader *reader) {
    if (reader->node) UnlockLineText(reader->node);
    *reader = LineReader{0, reader->index, nullptr};
}
