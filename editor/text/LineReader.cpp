// SPDX-License-Identifier: MIT
// The read-only line reader: its own node and number, walked by the links
// from wherever the editing cursor stands.
#include "text/LineReader.h"

#include "EditorState.h"
#include "text/LineList.h"
#include "text/LineListInternal.h"

namespace {

// Stands the reader on line `node`, numbered `index`: one lock of the node
// for its text and its next, and the text locked while it stands there.
void StandOn(LineReader *reader, HANDLE node, SHORT index) {
    const LineNode *fields = LockNode(node);
    HGLOBAL held = fields->text;
    HANDLE next = fields->next;
    UnlockNode(node);
    const char *text = static_cast<const char *>(GlobalLock(held));
    LINE_CHECK(text != nullptr);
    *reader = LineReader{node, index, text, next, held};
}

void StandPast(LineReader *reader, SHORT index) {
    *reader = LineReader{0, index, nullptr, 0, 0};
}

}  // namespace

// The cursor may stand on the row after the last line (tailNode, lineCount):
// the walk then starts from there, upward.
void OpenLineReader(LineReader *reader, SHORT index) {
    LINE_CHECK(index >= 0 && index < editor.document.lineCount);
    HANDLE node = editor.document.currentLine;
    SHORT at = editor.document.currentIndex;
    while (at > index) {
        node = NodeBefore(node);
        LINE_CHECK(IsDocumentLine(node));  // the head before the line numbered `index`
        at--;
    }
    while (at < index) {
        node = NodeAfter(node);
        LINE_CHECK(IsDocumentLine(node));  // the tail before it
        at++;
    }
    LINE_CHECK(IsDocumentLine(node));
    StandOn(reader, node, index);
}

BOOL OpenLineReaderAfter(LineReader *reader, HANDLE upper) {
    HANDLE node = NodeAfter(upper);
    if (!IsDocumentLine(node)) {
        StandPast(reader, 0);
        return FALSE;
    }
    StandOn(reader, node, 0);
    return TRUE;
}

BOOL ReadNextLine(LineReader *reader) {
    if (!reader->node) return FALSE;
    GlobalUnlock(reader->held);
    SHORT index = static_cast<SHORT>(reader->index + 1);
    if (!IsDocumentLine(reader->next)) {
        StandPast(reader, index);
        return FALSE;
    }
    StandOn(reader, reader->next, index);
    return TRUE;
}

void CloseLineReader(LineReader *reader) {
    if (reader->node) GlobalUnlock(reader->held);
    StandPast(reader, reader->index);
}
