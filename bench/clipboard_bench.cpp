// SPDX-License-Identifier: MIT
// The clipboard beside the text files, in the same run, on one document of
// 32,000 lines of 60 characters:
//   - Copy (ToClipboard of every line) against FileWrite of the document,
//     with the file layer's final flush and before it (the sync refused);
//   - Paste (FromClipboard of that text into an empty document) against
//     FileRead of the same bytes from a file.
// Paste and FileRead build a document each time and the lines are freed
// outside the timing. Files live in a temporary directory (TMPDIR or /tmp).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchDocuments.h"
#include "blocks/Blocks.h"

namespace {

using namespace bench_documents;

constexpr int kLines = 32000;
constexpr size_t kWidth = 60;
constexpr int64_t kTextBytes = int64_t(kLines) * (kWidth + 2);

const std::string &DocumentFile() {
    static std::string path = MakeFile(kLines, kWidth);
    return path;
}

void CopyDocument() {
    if (ToClipboard(NodeAfter(editor.headNode), NodeBefore(editor.tailNode)) != 1) std::abort();
}

void ReadTheDocument() {
    if (ReadDocument(DocumentFile()) != kLines) std::abort();
}

// --- Copy against FileWrite ---------------------------------------------------

void BM_CopyDocument(benchmark::State &state) {
    StartEmptyDocument();
    ReadTheDocument();
    for (auto _ : state) CopyDocument();
    state.SetBytesProcessed(state.iterations() * kTextBytes);
    StartEmptyDocument();
}
BENCHMARK(BM_CopyDocument)->Unit(benchmark::kMillisecond);

void WriteDocument(benchmark::State &state, bool refuseSync) {
    StartEmptyDocument();
    ReadTheDocument();
    for (auto _ : state) WriteDocumentOnce(refuseSync);
    state.SetBytesProcessed(state.iterations() * kTextBytes);
    StartEmptyDocument();
}

void BM_FileWrite_WithFlush(benchmark::State &state) {
    WriteDocument(state, false);
}
BENCHMARK(BM_FileWrite_WithFlush)->Unit(benchmark::kMillisecond);

void BM_FileWrite_BeforeFlush(benchmark::State &state) {
    WriteDocument(state, true);
}
BENCHMARK(BM_FileWrite_BeforeFlush)->Unit(benchmark::kMillisecond);

// --- Paste against FileRead ---------------------------------------------------

void BM_PasteDocument(benchmark::State &state) {
    StartEmptyDocument();
    ReadTheDocument();
    CopyDocument();
    ClearDocument();
    for (auto _ : state) {
        editor.lineCount = static_cast<SHORT>(FromClipboard(editor.tailNode));
        if (editor.lineCount != kLines) std::abort();
        state.PauseTiming();
        ClearDocument();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kTextBytes);
    StartEmptyDocument();
}
BENCHMARK(BM_PasteDocument)->Unit(benchmark::kMillisecond);

void BM_FileRead(benchmark::State &state) {
    StartEmptyDocument();
    for (auto _ : state) {
        ReadTheDocument();
        state.PauseTiming();
        ClearDocument();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kTextBytes);
    StartEmptyDocument();
}
BENCHMARK(BM_FileRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
