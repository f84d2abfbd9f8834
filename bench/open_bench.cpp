// SPDX-License-Identifier: MIT
// Opening a file end to end on the X display, the editor beside vim's ":e"
// in a terminal, both driven and watched the same way: the keys are typed
// through XTest, and the time runs from the press of the Enter that opens
// the file (the Open dialog's, or the one that ends ":e NAME") to the last
// change of the screen's pixels before they stay still (X damage events
// on the root window, which cover every window drawn on it).
//
// Sections: the files; the screen; keys; the programs; one open; the cases.
//
// Quiescence: the screen has had no damage for kQuietMs. Damage narrower
// than a character cell is not counted as painting: it is a caret's blink
// (the editor's caret blinks; the terminal's cursor does not).
//
// Before each timed open the program opens a one-line file (not timed), so
// every timed open replaces the same small document. The First cases start
// the program afresh for each open instead (with the small file), so each
// is the first open of a new process, the first touch of its memory. Vim runs in xterm
// with the editor's font (Terminus, 16 pixels) in a window of 80 x 25
// cells, the editor's text area; once bare (-u NONE -i NONE -n: no
// settings, no history, no swap file) and once with the system's defaults
// (HOME an empty directory, so no user's settings; a swap file is made and
// CR LF lines are recognised as the editor does). Needs an X display
// (DISPLAY, e.g. Xvfb -noreset) with XTest and DAMAGE, and xterm and vim
// for vim's cases; each program is started and ended by its process id.
// TAMSA_OPEN_BASELINE names an older build of the editor to run beside.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchDocuments.h"
#include "FoundOnPath.h"

extern char **environ;

namespace {

using bench_programs::FoundOnPath;

using Clock = std::chrono::steady_clock;
constexpr int kQuietMs = 300;
constexpr int kCellWidth = 8;
using bench_documents::kMostLines;
constexpr int kOpens = 10;

// --- the files ----------------------------------------------------------

struct Files {
    std::string directory;
    std::string small = "small.txt";
};

const Files &TheFiles() {
    static Files files = [] {
        Files f;
        f.directory = bench_documents::Directory();
        bench_documents::MakeFile(kMostLines, 255);
        bench_documents::MakeFile(kMostLines, 60);
        std::string small = f.directory + "/" + f.small;
        FILE *out = std::fopen(small.c_str(), "wb");
        if (!out || std::fputs("small\r\n", out) < 0) std::abort();
        std::fclose(out);
        return f;
    }();
    return files;
}

std::string BigName(int width) {
    return "lines-" + std::to_string(kMostLines) + "x" + std::to_string(width) + ".txt";
}

// --- the screen ---------------------------------------------------------

struct Screen {
    Display *display = nullptr;
    int damageEvent = 0;
    Damage damage = 0;
};

int IgnoreXError(Display *, XErrorEvent *) {
    return 0;  // a window of a program that has just ended
}

bool OpenScreen(Screen *screen) {
    XSetErrorHandler(IgnoreXError);
    screen->display = XOpenDisplay(nullptr);
    if (!screen->display) return false;
    int error = 0, event = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(screen->display, &screen->damageEvent, &error) ||
        !XTestQueryExtension(screen->display, &event, &error, &major, &minor))
        return false;
    Window root = DefaultRootWindow(screen->display);
    screen->damage = XDamageCreate(screen->display, root, XDamageReportRawRectangles);
    XSelectInput(screen->display, root, SubstructureNotifyMask);
    return true;
}

void CloseScreen(Screen *screen) {
    if (!screen->display) return;
    if (screen->damage) XDamageDestroy(screen->display, screen->damage);
    XCloseDisplay(screen->display);
}

// Waits until the screen has been still for kQuietMs (or `limitMs` pass);
// the time of the last damage counted as painting, or `since` when none
// came. Windows mapped meanwhile are noted in *mapped.
Clock::time_point WaitQuiet(Screen *screen, Clock::time_point since, int limitMs,
                            Window *mapped = nullptr, bool *painted = nullptr) {
    Clock::time_point last = since;
    Clock::time_point quietFrom = Clock::now();
    const Clock::time_point limit = Clock::now() + std::chrono::milliseconds(limitMs);
    if (painted) *painted = false;
    while (Clock::now() - quietFrom < std::chrono::milliseconds(kQuietMs) && Clock::now() < limit) {
        if (!XPending(screen->display)) {
            usleep(100);
            continue;
        }
        XEvent event;
        XNextEvent(screen->display, &event);
        const Clock::time_point now = Clock::now();
        if (event.type == MapNotify && mapped && !*mapped) {
            *mapped = event.xmap.window;
        } else if (event.type == screen->damageEvent + XDamageNotify) {
            auto *notify = reinterpret_cast<XDamageNotifyEvent *>(&event);
            if (notify->area.width < kCellWidth) continue;  // a caret's blink
            last = now;
            quietFrom = now;
            if (painted) *painted = true;
        }
    }
    return last;
}

// --- keys ---------------------------------------------------------------

void Tap(Display *display, KeySym symbol, bool shift = false) {
    KeyCode shiftKey = XKeysymToKeycode(display, XK_Shift_L);
    KeyCode key = XKeysymToKeycode(display, symbol);
    if (shift) XTestFakeKeyEvent(display, shiftKey, True, 0);
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    if (shift) XTestFakeKeyEvent(display, shiftKey, False, 0);
    XFlush(display);
}

// Types file names and ":e": letters, digits and a few signs.
void Type(Display *display, const std::string &text) {
    for (char c : text) {
        if (c == ':')
            Tap(display, XK_colon, true);
        else if (c == '.')
            Tap(display, XK_period);
        else if (c == '-')
            Tap(display, XK_minus);
        else if (c == ' ')
            Tap(display, XK_space);
        else
            Tap(display, static_cast<KeySym>(c));  // a-z and 0-9 are their own keysyms
    }
}

// --- the programs -------------------------------------------------------

enum class Program { Editor, Baseline, VimBare, VimDefaults };

// Another build of the editor, for a before and after in one run.
const char *BaselinePath() {
    const char *path = std::getenv("TAMSA_OPEN_BASELINE");
    return path && *path ? path : nullptr;
}

struct Running {
    pid_t pid = 0;
    Window window = 0;
};

std::vector<std::string> CommandFor(Program program, const Files &files) {
    if (program == Program::Editor) return {TAMSA_EDITOR_PATH, files.small};
    if (program == Program::Baseline) return {BaselinePath(), files.small};
    std::vector<std::string> command = {FoundOnPath("xterm"), "-fa", "Terminus:pixelsize=16",
                                        "-geometry", "80x25", "-e", FoundOnPath("vim")};
    if (program == Program::VimBare)
        command.insert(command.end(), {"-u", "NONE", "-i", "NONE", "-n"});
    command.push_back(files.small);
    return command;
}

// Starts the program in the files' directory and waits for its first
// frame; false when it shows none within ten seconds.
bool Start(Screen *screen, Program program, Running *running) {
    const Files &files = TheFiles();
    std::vector<std::string> command = CommandFor(program, files);
    std::vector<char *> argv;
    for (std::string &word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, files.directory.c_str());
    XSync(screen->display, True);
    int failed = posix_spawn(&running->pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return false;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (!running->window && Clock::now() < deadline)
        WaitQuiet(screen, Clock::now(), 100, &running->window);
    if (!running->window) return false;
    // Keys go to the program's window, as when a user has clicked it.
    XSetInputFocus(screen->display, running->window, RevertToParent, CurrentTime);
    WaitQuiet(screen, Clock::now(), 10000);
    return true;
}

void Stop(Running *running) {
    if (running->pid <= 0) return;
    kill(running->pid, SIGTERM);
    waitpid(running->pid, nullptr, 0);
    *running = Running{};
}

// --- one open -----------------------------------------------------------

// Everything before the Enter that opens `name`: the editor's Open dialog
// with the name typed, or ":e NAME" typed.
bool IsEditor(Program program) {
    return program == Program::Editor || program == Program::Baseline;
}

void PrepareOpen(Screen *screen, Program program, const std::string &name) {
    if (IsEditor(program)) {
        Tap(screen->display, XK_F3, true);  // Shift+F3: Open
        WaitQuiet(screen, Clock::now(), 5000);
        Type(screen->display, name);
    } else {
        Type(screen->display, ":e " + name);
    }
    WaitQuiet(screen, Clock::now(), 5000);
}

// Milliseconds from the Enter to the last pixels painted; < 0 when nothing
// was painted.
double TimedOpen(Screen *screen, Program program, const std::string &name) {
    PrepareOpen(screen, program, name);
    const Clock::time_point pressed = Clock::now();
    Tap(screen->display, XK_Return);
    bool painted = false;
    Clock::time_point last = WaitQuiet(screen, pressed, 20000, nullptr, &painted);
    if (!painted) return -1;
    return std::chrono::duration<double, std::milli>(last - pressed).count();
}

// --- the cases ----------------------------------------------------------

void BM_Open(benchmark::State &state, Program program, int width, bool first) {
    Screen screen;
    if (!OpenScreen(&screen)) {
        state.SkipWithError("needs an X display with XTest and DAMAGE (DISPLAY, e.g. Xvfb)");
        CloseScreen(&screen);
        return;
    }
    if (!IsEditor(program) && (FoundOnPath("xterm").empty() || FoundOnPath("vim").empty())) {
        state.SkipWithError("vim's cases need xterm and vim (apt-get install xterm vim)");
        CloseScreen(&screen);
        return;
    }
    const Files &files = TheFiles();
    // No user's settings for either program; the editor at scale 1.
    setenv("XDG_CONFIG_HOME", files.directory.c_str(), 1);
    setenv("HOME", files.directory.c_str(), 1);
    setenv("TAMSA_SCALE", "1", 1);
    Running running;
    if (!first && !Start(&screen, program, &running)) {
        state.SkipWithError("the program showed no window");
        Stop(&running);
        CloseScreen(&screen);
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        if (first && !Start(&screen, program, &running)) {
            state.SkipWithError("the program showed no window");
            break;
        }
        double ms = TimedOpen(&screen, program, BigName(width));
        if (ms < 0) {
            state.SkipWithError("nothing was painted after Enter");
            break;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
        if (first)
            Stop(&running);
        else
            TimedOpen(&screen, program, files.small);  // back to the small document, not timed
    }
    Stop(&running);
    CloseScreen(&screen);
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["min_ms"] = times.front();
}

#define OPEN_CASE(name, program, width, first)                 \
    BENCHMARK_CAPTURE(BM_Open, name, program, width, first)    \
        ->UseManualTime()                                      \
        ->Iterations(kOpens)                                   \
        ->Unit(benchmark::kMillisecond)

OPEN_CASE(Editor_255, Program::Editor, 255, false);
OPEN_CASE(VimBare_255, Program::VimBare, 255, false);
OPEN_CASE(VimDefaults_255, Program::VimDefaults, 255, false);
OPEN_CASE(Editor_60, Program::Editor, 60, false);
OPEN_CASE(VimBare_60, Program::VimBare, 60, false);
OPEN_CASE(VimDefaults_60, Program::VimDefaults, 60, false);
OPEN_CASE(FirstEditor_255, Program::Editor, 255, true);
OPEN_CASE(FirstVimBare_255, Program::VimBare, 255, true);
OPEN_CASE(FirstVimDefaults_255, Program::VimDefaults, 255, true);
OPEN_CASE(FirstEditor_60, Program::Editor, 60, true);
OPEN_CASE(FirstVimBare_60, Program::VimBare, 60, true);
OPEN_CASE(FirstVimDefaults_60, Program::VimDefaults, 60, true);

// TAMSA_OPEN_BASELINE=/path/to/older/tamsa-edit adds its cases, at the end
// (with --benchmark_enable_random_interleaving the cases take turns).
const bool kBaselineRegistered = [] {
    if (!BaselinePath()) return true;
    for (bool first : {false, true})
        for (int width : {255, 60})
            benchmark::RegisterBenchmark(
                ("BM_Open/" + std::string(first ? "FirstBaseline_" : "Baseline_") +
                 std::to_string(width))
                    .c_str(),
                BM_Open, Program::Baseline, width, first)
                ->UseManualTime()
                ->Iterations(kOpens)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
