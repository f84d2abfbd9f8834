// SPDX-License-Identifier: MIT
// Find of a text that is nowhere in the largest document of 255-character
// lines the handles allow (32,766 lines; every line scanned to its end),
// beside memmem over the same lines held as plain strings, in one run:
//   - FindNext exact, against memmem of each line;
//   - FindNext ignoring case, against the same memmem floor;
//   - memmem through the line list (each line's text locked, scanned and
//     unlocked, as FindNext walks it), to show what the walk itself costs.
// The lines are words of lower-case text with a capital here and there.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EditorState.h"
#include "search/Search.h"
#include "text/LineList.h"
#include "win/win.h"

namespace {

constexpr int kWantedLines = 32767;
constexpr size_t kLineChars = 255;
const char kMissing[] = "quixotic zebra";
const char kMissingOtherCase[] = "Quixotic ZEBRA";

std::vector<std::string> SampleLines() {
    static const char *kWords[] = {"the",   "quick", "brown", "fox",  "jumps", "over",  "lazy",
                                   "dog",   "Tamsa", "edits", "text", "lines", "quiet", "zero",
                                   "quill", "zest",  "Quite", "zeal", "a",     "of"};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, 19);
    std::vector<std::string> lines;
    for (int i = 0; i < kWantedLines; ++i) {
        std::string line;
        while (line.size() < kLineChars) line += std::string(kWords[pick(random)]) + " ";
        line.resize(kLineChars);
        lines.push_back(line);
    }
    return lines;
}

const std::vector<std::string> &Lines() {
    static const std::vector<std::string> lines = SampleLines();
    return lines;
}

// The document as the editor holds it: compact lines between the
// sentinels, the caret at the top. As many lines as the handles allow.
void BuildDocument() {
    static bool built = false;
    if (built) return;
    built = true;
    CreateLineList(&editor.headNode, &editor.tailNode, &editor.currentLine);
    DeleteLine(editor.currentLine);
    SHORT count = 0;
    for (const std::string &text : Lines()) {
        HANDLE node = NewLineBefore(editor.tailNode);
        if (!node) break;
        char *address = ExpandLine(node);
        std::memcpy(address, text.c_str(), text.size() + 1);
        CompactLine(node);
        ++count;
    }
    editor.lineCount = count;
    editor.currentLine = NodeAfter(editor.headNode);
    editor.currentIndex = 0;
    editor.caretColumn = 0;
}

void FindMissing(benchmark::State &state, const char *text, SHORT ignoreCase) {
    BuildDocument();
    lstrcpy(editor.findText, text);
    editor.ignoreCase = ignoreCase;
    for (auto _ : state) benchmark::DoNotOptimize(FindNext());
    state.counters["lines"] = editor.lineCount;
}

void BM_FindNextExact(benchmark::State &state) {
    FindMissing(state, kMissing, 0);
}
BENCHMARK(BM_FindNextExact)->Unit(benchmark::kMillisecond);

void BM_FindNextIgnoringCase(benchmark::State &state) {
    FindMissing(state, kMissingOtherCase, 1);
}
BENCHMARK(BM_FindNextIgnoringCase)->Unit(benchmark::kMillisecond);

// The floor: memmem over the same lines as plain strings.
void BM_MemmemOverStrings(benchmark::State &state) {
    BuildDocument();
    const size_t length = std::strlen(kMissing);
    int lines = editor.lineCount;
    for (auto _ : state) {
        const void *found = nullptr;
        for (int i = 0; i < lines && !found; ++i)
            found = memmem(Lines()[i].data(), Lines()[i].size(), kMissing, length);
        benchmark::DoNotOptimize(found);
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_MemmemOverStrings)->Unit(benchmark::kMillisecond);

// memmem through the line list, each line locked only while it is scanned.
void BM_MemmemThroughTheList(benchmark::State &state) {
    BuildDocument();
    const size_t length = std::strlen(kMissing);
    for (auto _ : state) {
        const void *found = nullptr;
        for (HANDLE node = editor.currentLine; node != editor.tailNode && !found;
             node = NodeAfter(node)) {
            const char *text = LockLineText(node);
            found = memmem(text, std::strlen(text), kMissing, length);
            UnlockLineText(node);
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["lines"] = editor.lineCount;
}
BENCHMARK(BM_MemmemThroughTheList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
