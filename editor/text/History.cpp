// SPDX-License-Identifier: MIT
// The history's steps and records, and their taking back.
//
// Sections: the step list; steps; records; applying a step; the saved
// state.
//
// A step is one movable block: a StepHeader, then its records one after
// another. A record says that the lines `at` .. at+count-1 of the document
// stand where its `lines` old lines stood, and holds those old lines (a
// WORD length and the characters each); its size comes again after it, so
// the records can be walked from the last. Only the last record of the
// step being made grows: a change that touches its run of lines widens it,
// one elsewhere starts a new record.
//
// Applying a step replaces each record's run by its old lines, last record
// first, and keeps what it replaced as the records of the opposite step:
// Undo turns a step into its Redo and back.
#include "text/History.h"

#include <cstring>

#include "EditorState.h"
#include "text/LineEdit.h"
#include "text/LineList.h"
#include "text/LineListInternal.h"
#include "text/LineRun.h"
#include "text/TextChange.h"

namespace {

struct StepHeader {
    DWORD used;        // bytes of the block in use
    DWORD lastRecord;  // offset of the last record; 0: none yet
    SHORT kind;
    SHORT open;        // typing of its kind may still join it
    EditMark restore;  // where applying the step leaves the caret
    EditMark other;    // where the caret stood at its other end
};

struct RecordHeader {
    SHORT at;
    SHORT count;
    SHORT lines;
    SHORT unused;
    DWORD bytes;  // the whole record, header and trailer included
};

enum : DWORD {
    kFirstStepBytes = 512,
    kTrailerBytes = sizeof(DWORD),
    kEmptyRecordBytes = sizeof(RecordHeader) + sizeof(DWORD)
};

// The steps' handles, oldest first: the list takes no handle of its own,
// so a document that needs all handles but one can still keep a step.
enum : DWORD { kMostSteps = 16384 };
// Handles a new step leaves to others: the clipboard's text and the file
// reader's buffer, which a document of every line it can hold still needs.
enum : DWORD { kHandlesKept = 2 };
HGLOBAL steps[kMostSteps];

struct History {
    DWORD count;
    DWORD done;  // steps done: Undo's is done-1, Redo's is done
    long saved;  // `done` as the file holds the document; -1: no state of the history
    DWORD bytes;
    DWORD budget;
    SHORT depth;
    SHORT kind;       // of the step being made
    EditMark before;  // where the caret stood as it began
    BOOL active;      // the step being made stands at done-1
    BOOL created;     // ... and was made by it, not joined
    BOOL joinable;    // the last step may take the one being made
    BOOL broken;      // the step being made could not be kept
    BOOL recording;
};

History history = {
    0, 0, 0, 0, kHistoryBudgetBytes, 0, 0, {}, FALSE, FALSE, FALSE, FALSE, TRUE,
};

// --- the step list ------------------------------------------------------

HGLOBAL StepAt(DWORD i) {
    return steps[i];
}

void SetStepAt(DWORD i, HGLOBAL step) {
    steps[i] = step;
}

void FreeStep(HGLOBAL step) {
    history.bytes -= static_cast<DWORD>(GlobalSize(step));
    LINE_CHECK(GlobalFree(step) == 0);
}

// Frees the steps from `from` on.
void FreeStepsFrom(DWORD from) {
    for (DWORD i = from; i < history.count; ++i) FreeStep(StepAt(i));
    history.count = from;
    if (history.done > from) history.done = from;
    if (history.saved > static_cast<long>(from)) history.saved = -1;
}

// Frees the `n` oldest steps; the states before them are gone.
void DropOldest(DWORD n) {
    for (DWORD i = 0; i < n; ++i) FreeStep(StepAt(i));
    std::memmove(steps, steps + n, (history.count - n) * sizeof(HGLOBAL));
    history.count -= n;
    history.done -= n;
    history.saved =
        history.saved >= static_cast<long>(n) ? history.saved - static_cast<long>(n) : -1;
}

// Appends a step; the oldest goes when the list is full.
void PushStep(HGLOBAL step) {
    if (history.count == kMostSteps) DropOldest(1);
    SetStepAt(history.count++, step);
}

// An edit that cannot be recorded: nothing before it can be taken back.
void CutHistory() {
    FreeStepsFrom(0);
    history.saved = -1;
    history.active = history.created = history.joinable = FALSE;
    history.broken = TRUE;
    MarkModified();
}

// --- steps --------------------------------------------------------------

StepHeader ReadHeader(HGLOBAL step) {
    StepHeader header;
    void *bytes = GlobalLock(step);
    LINE_CHECK(bytes != nullptr);
    std::memcpy(&header, bytes, sizeof header);
    GlobalUnlock(step);
    return header;
}

void WriteHeader(HGLOBAL step, const StepHeader &header) {
    void *bytes = GlobalLock(step);
    LINE_CHECK(bytes != nullptr);
    std::memcpy(bytes, &header, sizeof header);
    GlobalUnlock(step);
}

// A new step block beginning with this header; 0 when memory is short.
HGLOBAL NewStep(const StepHeader &header) {
    HGLOBAL step = GlobalAlloc(GMEM_MOVEABLE, kFirstStepBytes);
    if (!step) return 0;
    history.bytes += kFirstStepBytes;
    WriteHeader(step, header);
    return step;
}

// Makes room for `more` bytes after what the step uses; the block may
// move and get a new handle. 0 when memory is short (the step as it was).
HGLOBAL GrowStep(HGLOBAL step, DWORD used, DWORD more) {
    DWORD size = static_cast<DWORD>(GlobalSize(step));
    if (used + more <= size) return step;
    DWORD wanted = used + more;
    if (wanted < size + size / 2) wanted = size + size / 2;
    HGLOBAL grown = GlobalReAlloc(step, wanted, GMEM_MOVEABLE);
    if (!grown) return 0;
    history.bytes += static_cast<DWORD>(GlobalSize(grown)) - size;
    return grown;
}

void CaptureMark(EditMark *mark) {
    mark->line = editor.document.currentIndex;
    mark->column = editor.view.caretColumn;
    mark->topLine = editor.view.topLine;
    mark->leftColumn = editor.view.leftColumn;
    mark->blockMarked = editor.block.blockMarked;
    mark->blockFirst = editor.block.blockMarked ? LineIndexOf(editor.block.blockFirst) : 0;
    mark->blockLast = editor.block.blockMarked ? LineIndexOf(editor.block.blockLast) : 0;
    mark->blockDirection = editor.block.blockDirection;
}

// The last step takes typing of `kind` when it is open, of that kind, and
// the caret stands where it left it.
BOOL LastStepJoins(SHORT kind) {
    if (kind == kStepCommand || history.done == 0 || history.done != history.count) return FALSE;
    StepHeader last = ReadHeader(StepAt(history.done - 1));
    return last.open && last.kind == kind && last.other.line == editor.document.currentIndex &&
           last.other.column == editor.view.caretColumn;
}

// The step being made, made now if it is not yet; FALSE when there is
// none to record into.
BOOL EnsureStep() {
    // An edit outside any step cannot be taken back.
    if (history.depth == 0 || !history.recording) {
        CutHistory();
        history.broken = FALSE;
        return FALSE;
    }
    if (history.broken) return FALSE;
    if (history.active) return TRUE;
    if (history.joinable) {
        history.active = TRUE;
        return TRUE;
    }
    FreeStepsFrom(history.done);
    StepHeader header = {sizeof(StepHeader), 0, history.kind, 0, history.before, history.before};
    // Memory and handles the oldest steps hold go to the new one before the
    // history is cut; the handles the program still needs stay free.
    while (history.count > 0 && GlobalHandlesFree() <= kHandlesKept) DropOldest(1);
    HGLOBAL step = GlobalHandlesFree() > kHandlesKept ? NewStep(header) : 0;
    while (!step && history.count > 0) {
        DropOldest(1);
        step = NewStep(header);
    }
    if (!step) {
        CutHistory();
        return FALSE;
    }
    PushStep(step);
    history.done = history.count;
    history.active = history.created = TRUE;
    return TRUE;
}

// Keeps the steps within the budget; the last one stays whatever its size,
// and so do the steps to redo (only done ones go).
void KeepWithinBudget() {
    DWORD drop = 0;
    DWORD bytes = history.bytes;
    while (bytes > history.budget && drop + 1 < history.count && drop < history.done) {
        bytes -= static_cast<DWORD>(GlobalSize(StepAt(drop)));
        drop++;
    }
    if (drop) DropOldest(drop);
}

// --- records ------------------------------------------------------------

// The text of `count` lines from `node` on, as a record holds them.
DWORD MeasureLines(HANDLE node, SHORT count) {
    DWORD bytes = 0;
    for (SHORT i = 0; i < count; ++i, node = NodeAfter(node))
        bytes += sizeof(WORD) + static_cast<DWORD>(LineLength(node));
    return bytes;
}

unsigned char *PutLines(unsigned char *out, HANDLE node, SHORT count) {
    for (SHORT i = 0; i < count; ++i, node = NodeAfter(node)) {
        const char *text = LockLineText(node);
        WORD length = static_cast<WORD>(lstrlen(text));
        std::memcpy(out, &length, sizeof length);
        std::memcpy(out + sizeof length, text, length);
        out += sizeof length + length;
        UnlockLineText(node);
    }
    return out;
}

HANDLE NodeAhead(HANDLE node, SHORT steps) {
    for (SHORT i = 0; i < steps; ++i) node = NodeAfter(node);
    return node;
}

// Makes the last record of the step being made cover the lines `index` ..
// index+k-1 (from `first`), widening it when they touch its run, else
// starting a new record of them. FALSE when memory is short.
BOOL Cover(HANDLE first, SHORT index, SHORT k) {
    HGLOBAL step = StepAt(history.done - 1);
    StepHeader header = ReadHeader(step);
    RecordHeader record = {index, 0, 0, 0, kEmptyRecordBytes};
    BOOL widen = FALSE;
    if (header.lastRecord) {
        unsigned char *bytes = static_cast<unsigned char *>(GlobalLock(step));
        std::memcpy(&record, bytes + header.lastRecord, sizeof record);
        GlobalUnlock(step);
        widen = index + k >= record.at && index <= record.at + record.count;
        if (!widen) record = RecordHeader{index, 0, 0, 0, kEmptyRecordBytes};
    }
    SHORT lo = record.at, hi = static_cast<SHORT>(record.at + record.count);
    if (!widen) lo = hi = index;
    // Lines before the run go before its old lines, lines after it after them.
    SHORT ahead = index < lo ? static_cast<SHORT>((index + k < lo ? index + k : lo) - index) : 0;
    SHORT behindFrom = index > hi ? index : hi;
    SHORT behind = index + k > behindFrom ? static_cast<SHORT>(index + k - behindFrom) : 0;
    if (ahead == 0 && behind == 0) return TRUE;
    HANDLE behindNode = NodeAhead(first, static_cast<SHORT>(behindFrom - index));
    DWORD aheadBytes = MeasureLines(first, ahead), behindBytes = MeasureLines(behindNode, behind);
    DWORD more = aheadBytes + behindBytes + (widen ? DWORD(0) : DWORD(kEmptyRecordBytes));
    HGLOBAL grown = GrowStep(step, header.used, more);
    if (!grown) return FALSE;
    if (grown != step) SetStepAt(history.done - 1, grown);
    step = grown;
    DWORD offset = widen ? header.lastRecord : header.used;
    unsigned char *base = static_cast<unsigned char *>(GlobalLock(step));
    unsigned char *body = base + offset + sizeof(RecordHeader);
    DWORD oldBody = record.bytes - kEmptyRecordBytes;
    std::memmove(body + aheadBytes, body, oldBody);
    PutLines(body, first, ahead);
    PutLines(body + aheadBytes + oldBody, behindNode, behind);
    record.at = lo < index ? lo : index;
    SHORT end = hi > index + k ? hi : static_cast<SHORT>(index + k);
    record.count = static_cast<SHORT>(end - record.at);
    record.lines = static_cast<SHORT>(record.lines + ahead + behind);
    record.bytes += aheadBytes + behindBytes;
    std::memcpy(base + offset, &record, sizeof record);
    std::memcpy(base + offset + record.bytes - kTrailerBytes, &record.bytes, kTrailerBytes);
    GlobalUnlock(step);
    header.lastRecord = offset;
    header.used = offset + record.bytes;
    WriteHeader(step, header);
    return TRUE;
}

// Adds `delta` to the count of the last record.
void CountInRecord(SHORT delta) {
    HGLOBAL step = StepAt(history.done - 1);
    StepHeader header = ReadHeader(step);
    unsigned char *base = static_cast<unsigned char *>(GlobalLock(step));
    RecordHeader record;
    std::memcpy(&record, base + header.lastRecord, sizeof record);
    record.count = static_cast<SHORT>(record.count + delta);
    std::memcpy(base + header.lastRecord, &record, sizeof record);
    GlobalUnlock(step);
}

// Whether line `index` lies in (or, `edge`, just after) the last record's run.
BOOL InLastRecord(SHORT index, BOOL edge) {
    HGLOBAL step = StepAt(history.done - 1);
    StepHeader header = ReadHeader(step);
    if (!header.lastRecord) return FALSE;
    RecordHeader record;
    unsigned char *base = static_cast<unsigned char *>(GlobalLock(step));
    std::memcpy(&record, base + header.lastRecord, sizeof record);
    GlobalUnlock(step);
    return index >= record.at &&
           (index < record.at + record.count || (edge && index == record.at + record.count));
}

// --- applying a step ----------------------------------------------------

// Puts the cursor on line `index` (tailNode for lineCount) and returns it.
HANDLE NodeAtIndex(SHORT index) {
    if (index < editor.document.lineCount) return SeekLine(index);
    // The row after the last line: the cursor stays where it agrees.
    return editor.document.tailNode;
}

// Replaces the run of `record` by its old lines (at `body`) and puts what
// it replaced into *inverse as the opposite record. FALSE, nothing
// changed, when memory is short.
BOOL ApplyRecord(const RecordHeader &record, const unsigned char *body, HGLOBAL *inverse) {
    HANDLE first = NodeAtIndex(record.at);
    StepHeader header = ReadHeader(*inverse);
    DWORD bytes = MeasureLines(first, record.count);
    HGLOBAL grown = GrowStep(*inverse, header.used, kEmptyRecordBytes + bytes);
    if (!grown) return FALSE;
    *inverse = grown;
    LineRun run = {};
    for (SHORT i = 0; i < record.lines; ++i) {
        WORD length;
        std::memcpy(&length, body, sizeof length);
        if (!AppendRunLine(&run, reinterpret_cast<const char *>(body + sizeof length), length, 0)) {
            FreeLineRun(&run);
            return FALSE;
        }
        body += sizeof length + length;
    }
    RecordHeader opposite = {record.at, record.lines, record.count, 0, kEmptyRecordBytes + bytes};
    unsigned char *base = static_cast<unsigned char *>(GlobalLock(grown));
    std::memcpy(base + header.used, &opposite, sizeof opposite);
    PutLines(base + header.used + sizeof opposite, first, record.count);
    std::memcpy(base + header.used + opposite.bytes - kTrailerBytes, &opposite.bytes,
                kTrailerBytes);
    GlobalUnlock(grown);
    header.lastRecord = header.used;
    header.used += opposite.bytes;
    WriteHeader(grown, header);

    HANDLE anchor = first;
    if (record.count > 0) {
        anchor = NodeAfter(NodeAhead(first, static_cast<SHORT>(record.count - 1)));
        DeleteLineRange(first, NodeBefore(anchor));
    }
    LinkLineRun(&run, anchor);
    editor.document.currentLine = run.first ? run.first : anchor;
    editor.document.currentIndex = record.at;
    if (record.lines != record.count)
        NoteLinesMoved(record.at);
    else
        NoteLinesChanged(record.at, static_cast<SHORT>(record.at + record.lines - 1));
    return TRUE;
}

// Applies step `i` and puts its opposite in its place; *mark gets where
// the step leaves the caret. 1, or -1 when memory was short.
SHORT ApplyStep(DWORD i, EditMark *mark) {
    HGLOBAL step = StepAt(i);
    StepHeader header = ReadHeader(step);
    StepHeader flipped = {sizeof(StepHeader), 0, header.kind, 0, header.other, header.restore};
    HGLOBAL inverse = NewStep(flipped);
    if (!inverse) return -1;
    // The caret's line gives up its editing form: the lines may go.
    (void)CompactLine(editor.document.currentLine);
    const unsigned char *base = static_cast<const unsigned char *>(GlobalLock(step));
    DWORD end = header.used;
    BOOL applied = FALSE;
    while (end > sizeof(StepHeader)) {
        DWORD size;
        std::memcpy(&size, base + end - kTrailerBytes, kTrailerBytes);
        RecordHeader record;
        std::memcpy(&record, base + end - size, sizeof record);
        if (!ApplyRecord(record, base + end - size + sizeof record, &inverse)) {
            GlobalUnlock(step);
            FreeStep(inverse);
            // Part of the step is taken back: neither it nor any other can
            // be trusted any more.
            if (applied) CutHistory();
            history.broken = FALSE;
            return -1;
        }
        applied = TRUE;
        end -= size;
    }
    GlobalUnlock(step);
    FreeStep(step);
    SetStepAt(i, inverse);
    *mark = header.restore;
    return 1;
}

void FollowSavedState() {
    editor.document.modified = static_cast<long>(history.done) != history.saved ? 1 : 0;
}

}  // namespace

// --- steps --------------------------------------------------------------

void BeginEditStep(SHORT kind) {
    if (history.depth++ > 0) return;
    history.kind = kind;
    history.active = history.created = history.broken = FALSE;
    history.joinable = LastStepJoins(kind);
    if (!history.joinable) CaptureMark(&history.before);
}

void EndEditStep() {
    if (history.depth == 0 || --history.depth > 0) return;
    // A step that changed nothing leaves `modified` as it stands.
    BOOL changed = history.broken;
    if (history.active) {
        HGLOBAL step = StepAt(history.done - 1);
        StepHeader header = ReadHeader(step);
        if (!header.lastRecord && history.created) {
            FreeStepsFrom(history.done - 1);
        } else {
            CaptureMark(&header.other);
            header.open = history.kind != kStepCommand;
            WriteHeader(step, header);
            KeepWithinBudget();
            changed = TRUE;
        }
    }
    history.active = history.created = history.joinable = history.broken = FALSE;
    if (changed) {
        editor.document.changes++;
        FollowSavedState();
    }
    // Also a step that changed nothing: its key may have moved the caret.
    SendTextChange();
}

void EndTypingRun() {
    if (history.done == 0 || history.depth > 0) return;
    HGLOBAL step = StepAt(history.done - 1);
    StepHeader header = ReadHeader(step);
    if (!header.open) return;
    header.open = 0;
    WriteHeader(step, header);
}

// --- what the edit operations record ------------------------------------

void NoteLineChanging(HANDLE node, SHORT index) {
    if (!EnsureStep()) return;
    if (InLastRecord(index, FALSE)) return;
    if (!Cover(node, index, 1)) CutHistory();
}

void NoteLinesRemoving(HANDLE first, SHORT index, SHORT count) {
    if (!EnsureStep()) return;
    if (!Cover(first, index, count)) {
        CutHistory();
        return;
    }
    CountInRecord(static_cast<SHORT>(-count));
}

void NoteLinesInserted(SHORT index, SHORT count) {
    if (!EnsureStep()) return;
    if (InLastRecord(index, TRUE)) {
        CountInRecord(count);
        return;
    }
    // A record of no old lines: Cover starts one for an empty run.
    HGLOBAL step = StepAt(history.done - 1);
    StepHeader header = ReadHeader(step);
    HGLOBAL grown = GrowStep(step, header.used, kEmptyRecordBytes);
    if (!grown) {
        CutHistory();
        return;
    }
    SetStepAt(history.done - 1, grown);
    RecordHeader record = {index, count, 0, 0, kEmptyRecordBytes};
    unsigned char *base = static_cast<unsigned char *>(GlobalLock(grown));
    std::memcpy(base + header.used, &record, sizeof record);
    std::memcpy(base + header.used + sizeof record, &record.bytes, kTrailerBytes);
    GlobalUnlock(grown);
    header.lastRecord = header.used;
    header.used += kEmptyRecordBytes;
    WriteHeader(grown, header);
}

// --- Undo and Redo ------------------------------------------------------

BOOL CanUndo() {
    return history.done > 0;
}

BOOL CanRedo() {
    return history.done < history.count;
}

SHORT UndoEditStep(EditMark *mark) {
    if (history.done == 0 || history.depth > 0) return 0;
    SHORT result = ApplyStep(history.done - 1, mark);
    if (result == 1) history.done--;
    if (result == 1) editor.document.changes++;
    FollowSavedState();
    return result;
}

SHORT RedoEditStep(EditMark *mark) {
    if (history.done == history.count || history.depth > 0) return 0;
    SHORT result = ApplyStep(history.done, mark);
    if (result == 1) history.done++;
    if (result == 1) editor.document.changes++;
    FollowSavedState();
    return result;
}

// --- the saved state ----------------------------------------------------

void ClearHistory() {
    FreeStepsFrom(0);
    history.saved = 0;
    history.depth = 0;
    history.active = history.created = history.joinable = history.broken = FALSE;
    DropTextChange();
}

void HistoryDocumentSaved() {
    EndTypingRun();
    history.saved = static_cast<long>(history.done);
    FollowSavedState();
}

void HistoryDocumentUnsaved() {
    history.saved = -1;
    MarkModified();
}

// The steps to redo go first: the edit that needs the handles ends them.
BOOL YieldHistoryHandles(DWORD handles) {
    if (GlobalHandlesFree() < handles) FreeStepsFrom(history.done);
    while (GlobalHandlesFree() < handles && history.done > 0) {
        if (history.depth > 0 && history.active && history.count == 1) {
            CutHistory();  // the step being made goes too
            break;
        }
        DropOldest(1);
    }
    return GlobalHandlesFree() >= handles;
}

DWORD HistoryHandles() {
    return history.count;
}

DWORD HistoryBytes() {
    return history.bytes;
}

void SetHistoryBudget(DWORD bytes) {
    history.budget = bytes;
    KeepWithinBudget();
}

void SetHistoryRecording(BOOL on) {
    history.recording = on;
}
