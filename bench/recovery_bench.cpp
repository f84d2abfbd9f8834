// SPDX-License-Identifier: MIT
// What the recovery copy costs, beside what it is measured against:
//   - a copy of the largest document of 255-character lines (32,766 lines,
//     8.4 MB), written whole with its header and put in place (synced and
//     renamed), against FileWrite of the same document to a file, which the
//     file layer completes the same way;
//   - typing into that document in the real program on the headless
//     screen: a run of 100 characters (about ten seconds of a fast typist,
//     the longest a run of changes goes without a copy), with one copy
//     falling due in the middle of the run, against the same run with none.
//     The copy is written by a child process; what the run pays is making
//     it and the pages the program then touches first. Each run also
//     reports its median key and its slowest (the one the copy falls due
//     after) in microseconds.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchDocuments.h"
#include "files/Recovery.h"
#include "files/RecoveryCopy.h"
#include "headless/Headless.h"

SHORT WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, SHORT showCommand);

namespace {

using namespace bench_documents;

void StateInDirectory() {
    setenv("XDG_STATE_HOME", Directory().c_str(), 1);
    setenv("XDG_CONFIG_HOME", Directory().c_str(), 1);
}

// --- the copy's own time ----------------------------------------------------

void BM_RecoveryCopy_WithFlush(benchmark::State &state) {
    StateInDirectory();
    StartEmptyDocument();
    ReadDocument(BigFile());
    static RecoveryHeader header{};
    lstrcpy(header.path, BigFile().c_str());
    header.onDisk = GetFileStamp(header.path, &header.stamp);
    header.pid = GetCurrentProcessId();
    header.written = GetHostTime();
    std::string copy = Directory() + "/copy.recovery";
    for (auto _ : state)
        if (WriteRecoveryCopy(copy.c_str(), &header, editor.document.headNode,
                              editor.document.tailNode) != 0)
            std::abort();
    state.SetBytesProcessed(state.iterations() * kMostLines * 257);
    MemoryTestReset();
}
BENCHMARK(BM_RecoveryCopy_WithFlush)->Unit(benchmark::kMillisecond);

void BM_FileWrite_WithFlush(benchmark::State &state) {
    StartEmptyDocument();
    ReadDocument(BigFile());
    for (auto _ : state) WriteDocumentOnce(false);
    state.SetBytesProcessed(state.iterations() * kMostLines * 257);
    MemoryTestReset();
}
BENCHMARK(BM_FileWrite_WithFlush)->Unit(benchmark::kMillisecond);

// --- typing -------------------------------------------------------------------

// Runs `body` in the program, started on the big file, once it waits for
// its first input; then closes it, its changes let go.
void RunOnBigFile(const std::function<void()> &body) {
    StateInDirectory();
    headless::Start(640 + 17, 420);
    headless::Script({body, [] { headless::CloseButton(); }, [] { headless::Press('N', 'n'); }});
    std::string path = BigFile();
    WinMain(1, 0, path.data(), SW_SHOWNORMAL);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void TypeRun(benchmark::State &state, bool copyDue) {
    RunOnBigFile([&state, copyDue] {
        if (editor.document.lineCount != kMostLines)
            return state.SkipWithError("the file was not read");
        int copies = 0;
        std::vector<double> keys, slowest;
        for (auto _ : state) {
            // Each run types at the start of a line of its own.
            headless::Press(VK_DOWN);
            headless::Press(VK_HOME);
            headless::PumpUntilIdle();
            double slowestKey = 0;
            for (int i = 0; i < 100; i++) {
                auto start = std::chrono::steady_clock::now();
                headless::Press('X', 'x');
                if (i == 50) headless::AdvanceClock(copyDue ? kRecoveryLongestMs : 1);
                headless::PumpUntilIdle();
                double us = std::chrono::duration<double, std::micro>(
                                std::chrono::steady_clock::now() - start)
                                .count();
                keys.push_back(us);
                if (us > slowestKey) slowestKey = us;
            }
            state.PauseTiming();
            slowest.push_back(slowestKey);
            if (editor.file.recoveryTask) ++copies;
            FinishRecoveryWrite();
            // The next run's copy falls due in its middle again.
            DropRecoveryCopy(editor.frame.mainWindow);
            state.ResumeTiming();
        }
        // Per key: the median, and the slowest of each run (the one a copy
        // falls due after), as medians over the runs.
        state.counters["median_key_us"] = Median(keys);
        state.counters["slowest_key_us"] = Median(slowest);
        if (copyDue && copies != state.iterations()) state.SkipWithError("no copy fell due");
        if (!copyDue && copies != 0) state.SkipWithError("a copy fell due");
    });
}

void BM_TypeRun_NoCopy(benchmark::State &state) {
    TypeRun(state, false);
}
BENCHMARK(BM_TypeRun_NoCopy)->Unit(benchmark::kMillisecond);

void BM_TypeRun_CopyDue(benchmark::State &state) {
    TypeRun(state, true);
}
BENCHMARK(BM_TypeRun_CopyDue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
