// SPDX-License-Identifier: MIT
// The clipboard beside the text files, in the same run, on one document of
// 32,000 lines of 60 characters:
//   - Copy (ToClipboard of every line) against FileWrite of the document,
//     with the file layer's final flush and before it (the sync refused);
//   - Paste (FromClipboard of that text into an empty document) against
//     FileRead of the same bytes from a file, the text the clipboard's own
//     and the text of another program: UTF-8 of LF lines on the desktop,
//     measured and converted as the desktop backend takes it in (the
//     transfer between the programs not counted).
// Paste and FileRead build a document each time and the lines are freed
// outside the timing. Files live in a temporary directory (TMPDIR or /tmp).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "BenchDocuments.h"
#include "blocks/Blocks.h"
#include "core/System.h"
#include "core/clipboard/TextLimit.h"
#include "sdl/ClipboardText.h"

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
    if (ToClipboard(NodeAfter(editor.document.headNode), NodeBefore(editor.document.tailNode)) != 1)
        std::abort();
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
        editor.document.lineCount = static_cast<SHORT>(FromClipboard(editor.document.tailNode));
        if (editor.document.lineCount != kLines) std::abort();
        state.PauseTiming();
        ClearDocument();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kTextBytes);
    StartEmptyDocument();
}
BENCHMARK(BM_PasteDocument)->Unit(benchmark::kMillisecond);

// Another program's text on the desktop, taken in as the desktop backend
// takes in a text read whole: measured against the limit, converted, and
// told from the text this program handed over by its digest.
class OtherProgram : public win::DesktopClipboard {
public:
    bool setText(const std::string &crLf, WORD) override {
        handedOver = win::TextDigest(win::AnsiCrLfToUtf8Lf(crLf));
        return true;
    }
    bool hasText() override { return true; }
    std::optional<Text> read(WORD format) override {
        win::TextLimit limit;
        if (!limit.take(utf8)) return std::nullopt;
        const win::TextDigest digest(utf8);
        return Text{format == CF_UTF8TEXT ? win::Utf8ToUtf8CrLf(utf8) : win::Utf8ToAnsiCrLf(utf8),
                    digest == handedOver, digest};
    }
    std::string utf8;
    win::TextDigest handedOver;
};

void BM_PasteFromAnotherProgram(benchmark::State &state) {
    StartEmptyDocument();
    // The document's lines with LF ends; each round's text differs from
    // the last in its first character, so the clipboard takes it in anew.
    static std::string lf;
    if (lf.empty())
        for (char c : FileBytes(kLines, kWidth))
            if (c != '\r') lf += c;
    OtherProgram desktop;
    win::Sys().clipboard.setDesktopForTests(&desktop);
    for (auto _ : state) {
        state.PauseTiming();
        lf[0] = lf[0] == 'a' ? 'b' : 'a';
        desktop.utf8 = lf;
        state.ResumeTiming();
        editor.document.lineCount = static_cast<SHORT>(FromClipboard(editor.document.tailNode));
        if (editor.document.lineCount != kLines) std::abort();
        state.PauseTiming();
        ClearDocument();
        state.ResumeTiming();
    }
    win::Sys().clipboard.setDesktopForTests(nullptr);
    state.SetBytesProcessed(state.iterations() * kTextBytes);
    StartEmptyDocument();
}
BENCHMARK(BM_PasteFromAnotherProgram)->Unit(benchmark::kMillisecond);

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
