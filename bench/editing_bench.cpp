// SPDX-License-Identifier: MIT
// What editing costs against the drawing it cannot avoid, side by side:
//   - a typed character (the key press through TranslateMessage, WM_CHAR,
//     the repaint of its row and of the position display) against one bare
//     TextOut of that row;
//   - Page Down through a 30,000-line document against a full repaint of
//     the text area;
//   - a full repaint of a 1280 x 800 text area against FillRect of the
//     same pixels;
//   - a typed character with the history recording and without it;
//   - Undo and Redo of a paste of 32,000 lines against the paste itself;
//   - Change All of 1,000 matches in a document of 32,766 lines of 255
//     characters against one memmem pass over it and 1,000 line rewrites.
// Each runs inside the real program on the headless screen, from the idle
// handler of its message loop. The "ToSurface" figures stop when the
// window's pixels are drawn; the "WithFrame" figures also compose the
// screen frame, as the loop does once per pass before it waits.
#include <cstring>
#include <string>
#include <vector>

#include "InEditor.h"
#include "editing/Editing.h"
#include "frame/Commands.h"
#include "headless/Headless.h"
#include "search/Search.h"
#include "text/History.h"
#include "text/LineList.h"
#include "view/View.h"

namespace {

using in_editor::DrainToSurface;
using in_editor::DrainWithFrame;

// --- documents ----------------------------------------------------------

std::string SampleLine(int i, int width) {
    std::string line = "Line " + std::to_string(i) + ": ";
    while (static_cast<int>(line.size()) < width)
        line += "the quick brown fox jumps over the lazy dog ";
    line.resize(width);
    return line;
}

// Replaces the document with `count` compact lines of `width` characters.
bool LoadDocument(int count, int width) {
    FreeLineList(editor.document.headNode, editor.document.tailNode);
    if (!CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                        &editor.document.currentLine))
        return false;
    DeleteLine(editor.document.currentLine);
    for (int i = 0; i < count; ++i) {
        HANDLE node = NewLineBefore(editor.document.tailNode);
        char *text = node ? ExpandLine(node) : nullptr;
        if (!text) return false;
        lstrcpy(text, SampleLine(i, width).c_str());
        if (!CompactLine(node)) return false;
    }
    editor.document.lineCount = static_cast<SHORT>(count);
    editor.document.currentIndex = -1;
    editor.document.currentLine = LineNext(editor.document.headNode);
    editor.view.caretColumn = editor.view.topLine = editor.view.leftColumn = 0;
    InvalidateRect(editor.frame.mainWindow, nullptr, TRUE);
    UpdateScrollBars();
    PlaceCaret();
    DrainToSurface();
    return true;
}

// The document as if just opened, so that closing asks nothing and frees
// it whole before the next run starts the program again.
void ForgetChanges() {
    ClearHistory();
    editor.document.modified = 0;
}

// --- a typed character --------------------------------------------------

const int kTypedRow = 5;

void StartTypingLine() {
    SeekLine(kTypedRow);
    char *text = ExpandLine(editor.document.currentLine);
    lstrcpy(text, SampleLine(kTypedRow, 70).c_str());
    editor.view.caretColumn = 10;
    InvalidateRect(editor.frame.mainWindow, nullptr, TRUE);
    DrainToSurface();
}

void TypeCharacters(benchmark::State &state, void (*drain)(HANDLE)) {
    in_editor::Run(state, 640, 400, [&state, drain] {
        if (!LoadDocument(30, 70)) return state.SkipWithError("no memory for the document");
        StartTypingLine();
        int typed = 0;
        for (auto _ : state) {
            headless::Press('X', 'x');
            drain(0);
            // The caret stays inside the view, so no keystroke scrolls.
            if (++typed == 60) {
                state.PauseTiming();
                StartTypingLine();
                typed = 0;
                state.ResumeTiming();
            }
        }
        if (!editor.document.modified) state.SkipWithError("nothing was typed");
        ForgetChanges();
    });
}

void BM_TypedCharacterToSurface(benchmark::State &state) {
    TypeCharacters(state, DrainToSurface);
}
BENCHMARK(BM_TypedCharacterToSurface);

void BM_TypedCharacterWithFrame(benchmark::State &state) {
    TypeCharacters(state, DrainWithFrame);
}
BENCHMARK(BM_TypedCharacterWithFrame);

// The same without the history: what recording each character costs.
void BM_TypedCharacterToSurfaceNoHistory(benchmark::State &state) {
    SetHistoryRecording(FALSE);
    TypeCharacters(state, DrainToSurface);
    SetHistoryRecording(TRUE);
}
BENCHMARK(BM_TypedCharacterToSurfaceNoHistory);

void BM_TypedCharacterWithFrameNoHistory(benchmark::State &state) {
    SetHistoryRecording(FALSE);
    TypeCharacters(state, DrainWithFrame);
    SetHistoryRecording(TRUE);
}
BENCHMARK(BM_TypedCharacterWithFrameNoHistory);

// --- Undo and Redo of a large paste -------------------------------------

const int kPastedLines = 32000;

// The clipboard holds kPastedLines lines of 70 characters.
bool PutLinesOnClipboard() {
    std::string text;
    for (int i = 0; i < kPastedLines; ++i) text += SampleLine(i, 70) + "\r\n";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size()) + 1);
    char *bytes = block ? static_cast<char *>(GlobalLock(block)) : nullptr;
    if (!bytes) return false;
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    if (!OpenClipboard(editor.frame.mainWindow)) return false;
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    return true;
}

void RunCommand(WORD command) {
    SendMessage(editor.frame.mainWindow, WM_COMMAND, command, 0);
    DrainToSurface();
}

// Each pass times `timed` after `before`, then runs `after` untimed, so
// the document is the same at every pass; `lines` is what the timed
// command leaves.
void PasteRound(benchmark::State &state, std::vector<WORD> before, WORD timed,
                std::vector<WORD> after, int lines) {
    in_editor::Run(state, 640, 400, [&] {
        if (!LoadDocument(10, 70) || !PutLinesOnClipboard())
            return state.SkipWithError("no memory for the document");
        SeekLine(5);
        for (auto _ : state) {
            state.PauseTiming();
            for (WORD command : before) RunCommand(command);
            state.ResumeTiming();
            RunCommand(timed);
            state.PauseTiming();
            if (editor.document.lineCount != lines) {
                state.SkipWithError("the command did not do its work");
                break;
            }
            for (WORD command : after) RunCommand(command);
            state.ResumeTiming();
        }
        OpenClipboard(editor.frame.mainWindow);
        EmptyClipboard();
        CloseClipboard();
        ForgetChanges();
    });
}

void BM_Paste32000Lines(benchmark::State &state) {
    PasteRound(state, {}, CMD_PASTE, {CMD_UNDO}, 10 + kPastedLines);
}
BENCHMARK(BM_Paste32000Lines)->Unit(benchmark::kMillisecond);

void BM_UndoPaste32000Lines(benchmark::State &state) {
    PasteRound(state, {CMD_PASTE}, CMD_UNDO, {}, 10);
}
BENCHMARK(BM_UndoPaste32000Lines)->Unit(benchmark::kMillisecond);

void BM_RedoPaste32000Lines(benchmark::State &state) {
    PasteRound(state, {CMD_PASTE, CMD_UNDO}, CMD_REDO, {CMD_UNDO}, 10 + kPastedLines);
}
BENCHMARK(BM_RedoPaste32000Lines)->Unit(benchmark::kMillisecond);

// --- Change All ---------------------------------------------------------

// A document of every line it can hold but one: a full one (32,766 lines)
// leaves no handle for the history beyond the two kept for the clipboard
// and the file reader, and would be changed unrecorded.
const int kFullDocument = 32765, kMatches = 1000, kMatchEvery = 32;

// Writes `mark` at column 100 of every kMatchEvery-th line, kMatches of them.
void MarkLines(const char *mark) {
    for (int i = 0; i < kMatches; ++i) {
        HANDLE node = SeekLine(static_cast<SHORT>(i * kMatchEvery));
        char *text = ExpandLine(node);
        std::memcpy(text + 100, mark, 2);
        (void)CompactLine(node);
    }
    SeekLine(0);
    editor.view.caretColumn = 0;
}

void ChangeAllRound(benchmark::State &state, void (*change)()) {
    in_editor::Run(state, 640, 400, [&state, change] {
        if (!LoadDocument(kFullDocument, 255))
            return state.SkipWithError("no memory for the document");
        MarkLines("#@");
        lstrcpy(editor.search.findText, "#@");
        lstrcpy(editor.search.changeText, "@#");
        for (auto _ : state) {
            change();
            state.PauseTiming();
            MarkLines("#@");
            state.ResumeTiming();
        }
        ForgetChanges();
    });
}

// The command's work: the scan, the replacements recorded as one step,
// the caret after the last; the box that tells the count is left out.
void BM_ChangeAll1000Matches(benchmark::State &state) {
    ChangeAllRound(state, [] {
        SHORT skipped = 0;
        BeginEditStep(kStepCommand);
        SHORT made = ReplaceAllMatches(&skipped);
        EndEditStep();
        if (made != kMatches || !CanUndo()) std::abort();
    });
}
BENCHMARK(BM_ChangeAll1000Matches)->Unit(benchmark::kMillisecond);

// The floor: every line's text searched with memmem once, and the 1,000
// lines that hold the text rewritten in their editing form.
void BM_ChangeAllFloor(benchmark::State &state) {
    ChangeAllRound(state, [] {
        int made = 0;
        for (HANDLE node = NodeAfter(editor.document.headNode); node != editor.document.tailNode;
             node = NodeAfter(node)) {
            const char *text = LockLineText(node);
            const void *at = memmem(text, static_cast<size_t>(lstrlen(text)), "#@", 2);
            size_t column = at ? static_cast<size_t>(static_cast<const char *>(at) - text) : 0;
            UnlockLineText(node);
            if (!at) continue;
            char *line = ExpandLine(node);
            std::memcpy(line + column, "@#", 2);
            (void)CompactLine(node);
            made++;
        }
        if (made != kMatches) std::abort();
    });
}
BENCHMARK(BM_ChangeAllFloor)->Unit(benchmark::kMillisecond);

void BM_BareTextOutOfTheRow(benchmark::State &state) {
    in_editor::Run(state, 640, 400, [&state] {
        if (!LoadDocument(30, 80)) return state.SkipWithError("no memory for the document");
        std::string row = SampleLine(kTypedRow, 80);
        HDC dc = GetDC(editor.frame.mainWindow);
        for (auto _ : state) TextOut(dc, 0, kTypedRow * editor.frame.lineHeight, row.c_str(), 80);
        ReleaseDC(editor.frame.mainWindow, dc);
    });
}
BENCHMARK(BM_BareTextOutOfTheRow);

// What the loop adds to every pass that changed something: the screen
// composed from the window surfaces and handed to the backend.
void BM_ComposeFrame(benchmark::State &state) {
    in_editor::Run(state, 640, 400, [&state] {
        for (auto _ : state) {
            win::Sys().screen.markDirty();
            win::RefreshScreen();
        }
    });
}
BENCHMARK(BM_ComposeFrame);

// --- Page Down and the full repaint -------------------------------------

void PageDownThrough(benchmark::State &state, void (*drain)(HANDLE)) {
    in_editor::Run(state, 640, 400, [&state, drain] {
        if (!LoadDocument(30000, 78)) return state.SkipWithError("no memory for the document");
        for (auto _ : state) {
            headless::Press(VK_NEXT);
            drain(0);
            if (editor.view.topLine == 0) return state.SkipWithError("Page Down did not move");
            if (editor.document.currentIndex == editor.document.lineCount - 1) {
                state.PauseTiming();
                SendMessage(editor.frame.mainWindow, WM_VSCROLL, SB_TOP, 0);
                DrainToSurface();
                state.ResumeTiming();
            }
        }
    });
}

void BM_PageDownToSurface(benchmark::State &state) {
    PageDownThrough(state, DrainToSurface);
}
BENCHMARK(BM_PageDownToSurface);

void BM_PageDownWithFrame(benchmark::State &state) {
    PageDownThrough(state, DrainWithFrame);
}
BENCHMARK(BM_PageDownWithFrame);

void Repaint(benchmark::State &state, int width, int height, int columns) {
    in_editor::Run(state, width, height, [&state, columns] {
        if (!LoadDocument(30000, columns)) return state.SkipWithError("no memory for the document");
        SeekLine(1000);
        editor.view.topLine = 1000;
        for (auto _ : state) {
            InvalidateRect(editor.frame.mainWindow, &editor.frame.textRect, TRUE);
            UpdateWindow(editor.frame.mainWindow);
        }
        state.counters["pixels"] =
            static_cast<double>(editor.frame.textRect.right) * editor.frame.textRect.bottom;
    });
}

void BM_FullRepaint640x383(benchmark::State &state) {
    Repaint(state, 640, 400, 78);
}
BENCHMARK(BM_FullRepaint640x383);

// --- a large text area --------------------------------------------------

// 1280 x 800 pixels of text area: 160 columns of 50 rows.
void BM_FullRepaint1280x800(benchmark::State &state) {
    Repaint(state, 1280, 817, 160);
}
BENCHMARK(BM_FullRepaint1280x800);

void BM_FillRect1280x800(benchmark::State &state) {
    in_editor::Run(state, 1280, 817, [&state] {
        HDC dc = GetDC(editor.frame.mainWindow);
        for (auto _ : state) FillRect(dc, &editor.frame.textRect, editor.frame.backBrush);
        ReleaseDC(editor.frame.mainWindow, dc);
        state.counters["pixels"] =
            static_cast<double>(editor.frame.textRect.right) * editor.frame.textRect.bottom;
    });
}
BENCHMARK(BM_FillRect1280x800);

}  // namespace

BENCHMARK_MAIN();
