// SPDX-License-Identifier: MIT
// The document's history: every change to its lines, kept as steps that
// Undo takes back and Redo puts back.
//
// Sections: steps; what the edit operations record; Undo and Redo; the
// saved state.
//
// A step is what one command or key did: a run of characters typed on one
// line, a run of Backspace and Delete, each Enter, Tab, block command,
// Block Load and Change, a whole Change All. It is kept as the runs of
// lines it replaced (their old text, where they stood and how many lines
// took their place), so taking it back needs no knowledge of the command.
//
// The history holds at most kHistoryBudgetBytes of steps; beyond that the
// oldest steps are dropped, never the edit itself. A step that cannot get
// its memory cuts the history (everything before it is dropped) and the
// edit goes on. Each step is one memory handle: a line list that needs a
// handle the history holds gets it (YieldHistoryHandles).
#pragma once
#include "EditorState.h"
#include "win/win.h"

enum : DWORD { kHistoryBudgetBytes = 64ul << 20 };

enum {
    kStepTyping = 1,    // characters typed on one line: later ones join it
    kStepDeleting = 2,  // Backspace and Delete at one place: later ones join it
    kStepCommand = 3    // anything else: a step of its own
};

// Where the caret, the view and the block stood, by line numbers.
struct EditMark {
    SHORT line;
    SHORT column;
    SHORT topLine;
    SHORT leftColumn;
    SHORT blockMarked;
    SHORT blockFirst;
    SHORT blockLast;
    BlockDirection blockDirection;
};

// --- steps --------------------------------------------------------------

// An edit begins and ends: what changes between the two calls is one step.
// They nest; the outermost pair counts. A typing or deleting step joins the
// last one when that was of its kind and the caret stands where it ended.
void BeginEditStep(SHORT kind);
void EndEditStep(void);
// The last step takes no more typing: the caret moved or another command ran.
void EndTypingRun(void);

// --- what the edit operations record (editor/text/ only) ---------------

// Line `index` (node `node`) is about to have its text changed.
void NoteLineChanging(HANDLE node, SHORT index);
// `count` lines from `first` at `index` on are about to be removed.
void NoteLinesRemoving(HANDLE first, SHORT index, SHORT count);
// `count` new lines now stand at `index` on.
void NoteLinesInserted(SHORT index, SHORT count);

// --- Undo and Redo ------------------------------------------------------

BOOL CanUndo(void);
BOOL CanRedo(void);
// Takes back the last step (or puts back the last one taken back) and
// stores in *mark where the caret and the block stood then. 1 when done,
// 0 when there was nothing to do, -1 when memory was short: the document
// is then whole, the step kept when nothing of it had been done.
SHORT UndoEditStep(EditMark *mark);
SHORT RedoEditStep(EditMark *mark);

// --- the saved state ----------------------------------------------------

// An empty history, the document as its file holds it (New, Open, start).
void ClearHistory(void);
// The document now agrees with its file (a save): Undo and Redo back here
// make it unmodified again.
void HistoryDocumentSaved(void);
// The file no longer holds any state of the history (another text was
// written to it, or the document came from elsewhere, as a recovery copy):
// the document is modified until it is saved.
void HistoryDocumentUnsaved(void);
// Drops the oldest steps until `handles` memory handles are free, or the
// history is empty; FALSE when even then they are not.
BOOL YieldHistoryHandles(DWORD handles);
// Handles the history holds and would give up for lines.
DWORD HistoryHandles(void);
// Bytes the history's steps take.
DWORD HistoryBytes(void);
// The bytes the steps may take before the oldest go: kHistoryBudgetBytes
// unless a test sets less.
void SetHistoryBudget(DWORD bytes);
// Off, every edit cuts the history as one that could not be recorded
// does: what an editor without one would cost, for measuring. On in the
// program.
void SetHistoryRecording(BOOL on);
