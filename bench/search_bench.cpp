// SPDX-License-Identifier: MIT
// Find of a text that is nowhere in the largest document of 255-character
// lines the handles allow (32,766 lines; every line scanned to its end),
// beside memmem over the same lines held as plain strings, in one run:
//   - FindNext exact, against memmem of each line;
//   - FindNext ignoring case, against the same memmem floor;
//   - memmem through the line list (each line's text locked, scanned and
//     unlocked, as FindNext walks it), to show what the walk itself costs.
// The lines are words of lower-case text with a capital here and there.
//
// And Change then Next in the real program, 1,000 times, every Ctrl+F5
// queued before the first is handled (or each drawn before the next), until
// the frame after the last is composed; beside vim doing the same in a
// pseudo-terminal (":s" then "j&" typed ahead, or one ":1,1000s", until vim
// shows a message typed after them), when vim is on the PATH.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EditorState.h"
#include "FoundOnPath.h"
#include "InEditor.h"
#include "search/Search.h"
#include "text/LineList.h"
#include "view/View.h"
#include "win/testing/memory.h"
#include "win/win.h"

namespace {

using bench_programs::FoundOnPath;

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
    CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                   &editor.document.currentLine);
    DeleteLine(editor.document.currentLine);
    SHORT count = 0;
    for (const std::string &text : Lines()) {
        HANDLE node = NewLineBefore(editor.document.tailNode);
        if (!node) break;
        char *address = ExpandLine(node);
        std::memcpy(address, text.c_str(), text.size() + 1);
        CompactLine(node);
        ++count;
    }
    editor.document.lineCount = count;
    editor.document.currentLine = NodeAfter(editor.document.headNode);
    editor.document.currentIndex = 0;
    editor.view.caretColumn = 0;
}

void FindMissing(benchmark::State &state, const char *text, SHORT ignoreCase) {
    BuildDocument();
    lstrcpy(editor.search.findText, text);
    editor.search.ignoreCase = ignoreCase;
    for (auto _ : state) benchmark::DoNotOptimize(FindNext());
    state.counters["lines"] = editor.document.lineCount;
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
    int lines = editor.document.lineCount;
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
        for (HANDLE node = editor.document.currentLine; node != editor.document.tailNode && !found;
             node = NodeAfter(node)) {
            const char *text = LockLineText(node);
            found = memmem(text, std::strlen(text), kMissing, length);
            UnlockLineText(node);
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["lines"] = editor.document.lineCount;
}
BENCHMARK(BM_MemmemThroughTheList)->Unit(benchmark::kMillisecond);

// --- Change then Next, key presses queued -------------------------------

constexpr int kChanges = 1000;
const char *const kWords[2] = {"alpha", "omega"};

// The lines Change and Next go through: one match each, on 78 columns.
std::string ChangeLine(int i, const char *word) {
    std::string line = "Line " + std::to_string(i) + ": the " + word + " of it, ";
    while (line.size() < 78) line += "quick brown fox ";
    line.resize(78);
    return line;
}

std::string ChangeFile() {
    std::string bytes;
    for (int i = 0; i < 2 * kChanges; ++i) bytes += ChangeLine(i, kWords[0]) + "\r\n";
    return bytes;
}

void LoadChangeDocument() {
    FreeLineList(editor.document.headNode, editor.document.tailNode);
    CreateLineList(&editor.document.headNode, &editor.document.tailNode,
                   &editor.document.currentLine);
    DeleteLine(editor.document.currentLine);
    for (int i = 0; i < 2 * kChanges; ++i) {
        HANDLE node = NewLineBefore(editor.document.tailNode);
        lstrcpy(ExpandLine(node), ChangeLine(i, kWords[0]).c_str());
        CompactLine(node);
    }
    editor.document.lineCount = 2 * kChanges;
    editor.document.currentIndex = -1;
    editor.document.currentLine = LineNext(editor.document.headNode);
}

// Each round changes the first 1,000 lines' word back to the other one,
// from the top, as Shift+F5 and its dialog left it: every Ctrl+F5 queued
// first (queued 1), or each one handled and drawn before the next comes.
void BM_ChangeThenNext(benchmark::State &state) {
    const bool queued = state.range(0) != 0;
    // The searches above filled the heap with a document of their own.
    MemoryTestReset();
    in_editor::Run(state, 640, 400, [&state, queued] {
        LoadChangeDocument();
        HANDLE accelerators = LoadAccelerators(editor.frame.appInstance, "EditAccelerators");
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            lstrcpy(editor.search.findText, kWords[round % 2]);
            lstrcpy(editor.search.changeText, kWords[(round + 1) % 2]);
            editor.search.ignoreCase = 0;
            editor.search.lastSearch = SEARCH_CHANGE;
            SeekLine(0);
            editor.view.caretColumn = editor.view.topLine = editor.view.leftColumn = 0;
            InvalidateRect(editor.frame.mainWindow, nullptr, TRUE);
            UpdateScrollBars();
            PlaceCaret();
            in_editor::DrainWithFrame();
            state.ResumeTiming();
            for (int i = 0; i < kChanges; ++i) {
                headless::Press(VK_F5, {VK_CONTROL});
                if (!queued) in_editor::DrainWithFrame(accelerators);
            }
            in_editor::DrainWithFrame(accelerators);
            state.PauseTiming();
            if (editor.document.currentIndex != kChanges - 1 || !editor.document.modified) {
                state.SkipWithError("Next did not reach the last change");
                return;
            }
            ++round;
            state.ResumeTiming();
        }
        state.counters["changes"] = kChanges;
    });
}
BENCHMARK(BM_ChangeThenNext)->ArgName("queued")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// --- vim beside it -------------------------------------------------------

// Reads what the terminal shows until `marker` has come or `seconds` pass,
// writing `input` as the terminal takes it.
bool ExchangeUntil(int fd, std::string input, const std::string &marker, double seconds) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    std::string seen;
    char buffer[65536];
    while (Clock::now() < deadline) {
        pollfd p{fd, static_cast<short>(POLLIN | (input.empty() ? 0 : POLLOUT)), 0};
        if (poll(&p, 1, 50) < 0) return false;
        if (p.revents & POLLOUT) {
            ssize_t n = write(fd, input.data(), input.size());
            if (n > 0) input.erase(0, static_cast<size_t>(n));
        }
        if (p.revents & POLLIN) {
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            seen.append(buffer, static_cast<size_t>(n));
            if (seen.find(marker) != std::string::npos) return true;
            if (seen.size() > marker.size()) seen.erase(0, seen.size() - marker.size());
        } else if (p.revents & (POLLHUP | POLLERR)) {
            return false;
        }
    }
    return false;
}

// The same 1,000 lines in vim (no settings, no viminfo, no swap file) in an
// 80 x 25 terminal: ":1", ":s" on it, then "j&" 999 times, all typed ahead
// (range 0), or one ":1,1000s" (range 1).
void BM_VimSubstitute(benchmark::State &state) {
    std::string vim = FoundOnPath("vim");
    if (vim.empty()) return state.SkipWithError("vim is not installed (apt-get install vim)");
    char dir[] = "/tmp/tamsa-bench-vim-XXXXXX";
    if (!mkdtemp(dir)) return state.SkipWithError("no temporary directory");
    std::string file = std::string(dir) + "/lines.txt";
    std::string bytes = ChangeFile();
    FILE *out = std::fopen(file.c_str(), "wb");
    bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out) std::fclose(out);
    int fd = -1;
    winsize size{25, 80, 0, 0};
    pid_t pid = written ? forkpty(&fd, nullptr, nullptr, &size) : -1;
    if (pid == 0) {
        setenv("TERM", "xterm", 1);
        setenv("HOME", dir, 1);
        execl(vim.c_str(), "vim", "-N", "-u", "NONE", "-i", "NONE", "-n", file.c_str(),
              static_cast<char *>(nullptr));
        _exit(127);
    }
    if (pid > 0 && ExchangeUntil(fd, ":echo 'ready'.'-0'\r", "ready-0", 10)) {
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            std::string replace = std::string("s/") + kWords[round % 2] + "/" +
                                  kWords[(round + 1) % 2] + "/\r";
            std::string keys = ":1\r:" + replace;
            for (int i = 1; i < kChanges; ++i) keys += "j&";
            if (state.range(0) == 1) keys = ":1," + std::to_string(kChanges) + replace;
            std::string marker = "round-" + std::to_string(++round);
            keys += ":echo 'round'.'-" + std::to_string(round) + "'\r";
            state.ResumeTiming();
            if (!ExchangeUntil(fd, keys, marker, 30)) {
                state.SkipWithError("vim did not show the end of the round");
                break;
            }
        }
        state.counters["changes"] = kChanges;
    } else {
        state.SkipWithError("vim did not start in the terminal");
    }
    if (pid > 0) {
        (void)!write(fd, "\x1b:qa!\r", 6);
        for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) usleep(20000);
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    if (fd >= 0) close(fd);
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}
BENCHMARK(BM_VimSubstitute)->ArgName("range")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
