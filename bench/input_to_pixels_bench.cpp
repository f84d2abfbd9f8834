// SPDX-License-Identifier: MIT
// A key pressed on the X display until the program's window shows what it
// does, for the editor beside a bare SDL2 program doing the same in the
// same run, both at scale 1 in windows of the same size:
//   KeyToPixels       a character typed into an empty document (then taken
//                     back with Backspace, untimed); the bare program draws
//                     a row of glyphs and presents that row
//   PageDownToPixels  Page Down in a file of 32,766 lines of 255 characters;
//                     the bare program fills and presents its whole window
//   KeyPastRightEdgeToPixels
//                     a character typed with the caret at the right edge of
//                     the view (a line of 100 characters, End pressed first),
//                     so that the view moves a column with each; set beside
//                     the bare program's whole window of PageDownToPixels
// The key goes in through XTest; the window counts as painted when the X
// server has reported (DAMAGE) drawing each rectangle of the frame that the
// same key brought in the last of a few untimed presses before the timed
// ones. Needs an X display
// with both extensions (DISPLAY, e.g. an Xvfb); without one each case is
// skipped with a message. Each program is ended by its process id. Each
// case reports the median of its presses as median_ms.
//
//   Launched        a program started, its windows watched from their creation
//   presses         a key pressed and released, the damage it brings
//   the cases
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchDocuments.h"
#include "OwnSettings.h"

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// A window of the program may be gone, with its damage object, before the
// benchmark lets go of it; such errors say nothing about the measure.
int IgnoreXError(Display *, XErrorEvent *) {
    return 0;
}

long Area(const XRectangle &r) {
    return static_cast<long>(r.width) * r.height;
}

long OverlapArea(const XRectangle &a, const XRectangle &b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return right > left && bottom > top ? static_cast<long>(right - left) * (bottom - top) : 0;
}

// A program started on the display, whose windows are watched for damage
// from their creation; ended by its process id when the object goes.
class Launched {
public:
    Launched(Display *display, int damageEvent) : display_(display), damageEvent_(damageEvent) {}
    Launched(const Launched &) = delete;
    Launched &operator=(const Launched &) = delete;
    ~Launched() { end(); }

    // Starts the program and waits until its window is mapped and has been
    // drawn, then quiet for a while; false when it ends or takes too long.
    bool start(const std::vector<std::string> &argv) {
        Window root = DefaultRootWindow(display_);
        XSelectInput(display_, root, SubstructureNotifyMask);
        XSync(display_, True);  // nothing left over from another program
        std::vector<char *> args;
        for (const std::string &arg : argv) args.push_back(const_cast<char *>(arg.c_str()));
        args.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], nullptr, nullptr, args.data(), environ) != 0) {
            pid_ = 0;
            return false;
        }
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        bool drawn = false;
        while (!(window_ && drawn) && Clock::now() < deadline) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return false;
            }
            XEvent event;
            if (!next(&event, 50)) continue;
            if (event.type == CreateNotify)
                damages_.push_back(
                    XDamageCreate(display_, event.xcreatewindow.window, XDamageReportRawRectangles));
            else if (event.type == MapNotify)
                window_ = event.xmap.window;
            else if (event.type == damageEvent_ + XDamageNotify)
                drawn = true;
        }
        XSelectInput(display_, root, NoEventMask);
        if (!window_ || !drawn) return false;
        XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
        // The first frames (a large file read, the caret shown) are over.
        return settle(300);
    }

    void end() {
        for (Damage damage : damages_) XDamageDestroy(display_, damage);
        damages_.clear();
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
        XSync(display_, True);
    }

    Window window() const { return window_; }

    // The time the program has run on a processor so far, in seconds.
    double cpuSeconds() const {
        std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
        double nanoseconds = 0;
        schedstat >> nanoseconds;
        return nanoseconds / 1e9;
    }

    // The next event within timeoutMs; false when none came.
    bool next(XEvent *event, int timeoutMs) {
        if (!XPending(display_)) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            if (poll(&fd, 1, timeoutMs) <= 0 || !XPending(display_)) return false;
        }
        XNextEvent(display_, event);
        return true;
    }

    // The rectangle of a damage event of the program's window, if it is one.
    bool damageOf(const XEvent &event, XRectangle *area) const {
        if (event.type != damageEvent_ + XDamageNotify) return false;
        const auto *notify = reinterpret_cast<const XDamageNotifyEvent *>(&event);
        *area = notify->area;
        return true;
    }

    // Waits until no damage has come for quietMs; false after ten seconds.
    bool settle(int quietMs) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        XEvent event;
        while (Clock::now() < deadline)
            if (!next(&event, quietMs)) return true;
        return false;
    }

private:
    Display *display_;
    int damageEvent_;
    pid_t pid_ = 0;
    Window window_ = 0;
    std::vector<Damage> damages_;
};

void Key(Display *display, KeyCode key, bool down) {
    XTestFakeKeyEvent(display, key, down ? True : False, CurrentTime);
    XFlush(display);
}

// Presses and releases the key and collects the damage until none has
// come for quietMs: the rectangles of the frame it brought (those drawn
// within 50 ms of the first).
std::vector<XRectangle> UntimedPress(Display *display, Launched &program, KeyCode key,
                                     int quietMs) {
    std::vector<XRectangle> frame;
    Key(display, key, true);
    Key(display, key, false);
    Clock::time_point first;
    XEvent event;
    XRectangle area;
    while (program.next(&event, quietMs)) {
        if (!program.damageOf(event, &area)) continue;
        if (frame.empty()) first = Clock::now();
        if (Clock::now() - first < std::chrono::milliseconds(50)) frame.push_back(area);
    }
    return frame;
}

// Seconds from the key press until the server reports drawing every
// rectangle of the frame (at least half of each); negative when it does
// not within ten seconds.
double PressUntilPainted(Display *display, Launched &program, KeyCode key,
                         const std::vector<XRectangle> &frame) {
    std::vector<XRectangle> pending = frame;
    const auto start = Clock::now();
    Key(display, key, true);
    const auto deadline = start + std::chrono::seconds(10);
    double seconds = -1;
    XEvent event;
    XRectangle area;
    while (seconds < 0 && Clock::now() < deadline) {
        if (!program.next(&event, 100) || !program.damageOf(event, &area)) continue;
        std::erase_if(pending, [&](const XRectangle &r) { return OverlapArea(area, r) * 2 >= Area(r); });
        if (pending.empty()) seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    Key(display, key, false);
    program.settle(20);  // the release, and a caret that may follow
    return seconds;
}

// What both sides of a case share: the display, and the window size that
// the editor opened with, for the bare program's window.
struct Desktop {
    Display *display = nullptr;
    int damageEvent = 0;
    bool open(benchmark::State &state) {
        XSetErrorHandler(IgnoreXError);
        display = XOpenDisplay(nullptr);
        int damageError = 0, xtest[4];
        if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError) ||
            !XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
            state.SkipWithError("needs an X display with the XTEST and DAMAGE extensions (DISPLAY)");
            if (display) XCloseDisplay(display);
            display = nullptr;
            return false;
        }
        return true;
    }
    ~Desktop() {
        if (display) XCloseDisplay(display);
    }
};

int editorWidth = 657, editorHeight = 436;

// Times presses of `key` (and, after each, untimed, of `undo` when given)
// in the program the arguments start, after one untimed press of `first`
// when given.
void MeasurePresses(benchmark::State &state, const std::vector<std::string> &argv, KeySym timedSym,
                    KeySym undoSym, bool isEditor, KeySym firstSym = 0) {
    Desktop desktop;
    if (!desktop.open(state)) return;
    // Fresh for each program: the one before, ended with its document
    // modified, left a recovery copy whose question would take the keys.
    bench_settings::OwnSettings settings(state);
    if (!settings.made()) return;
    setenv("TAMSA_SCALE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Launched program(desktop.display, desktop.damageEvent);
    if (!program.start(argv)) {
        state.SkipWithError("the program showed no window");
        return;
    }
    if (isEditor) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(desktop.display, program.window(), &attributes))
            editorWidth = attributes.width, editorHeight = attributes.height;
    }
    const KeyCode timed = XKeysymToKeycode(desktop.display, timedSym);
    const KeyCode undo = undoSym ? XKeysymToKeycode(desktop.display, undoSym) : 0;
    if (firstSym) UntimedPress(desktop.display, program, XKeysymToKeycode(desktop.display, firstSym), 300);
    // A few presses first, so that the timed ones start where the last of
    // these did; its frame is the one awaited.
    std::vector<XRectangle> frame;
    for (int i = 0; i < 3; ++i) {
        frame = UntimedPress(desktop.display, program, timed, 300);
        if (undo) UntimedPress(desktop.display, program, undo, 300);
    }
    if (frame.empty()) {
        state.SkipWithError("the key drew nothing");
        return;
    }
    long pixels = 0;
    for (const XRectangle &r : frame) pixels += Area(r);
    std::vector<double> times;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = program.cpuSeconds();
        const double seconds = PressUntilPainted(desktop.display, program, timed, frame);
        cpu += program.cpuSeconds() - cpuBefore;
        if (seconds < 0) {
            state.SkipWithError("the window did not show the key's result");
            break;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        if (undo) UntimedPress(desktop.display, program, undo, 30);
    }
    // What the program itself spends on a timed press (and its release).
    if (!times.empty()) state.counters["program_cpu_ms"] = cpu * 1000 / times.size();
    // On a shared machine the median says more than the mean (the Time column).
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        state.counters["median_ms"] = times[times.size() / 2] * 1000;
    }
    state.counters["rects"] = static_cast<double>(frame.size());
    state.counters["painted_px"] = static_cast<double>(pixels);
}

std::vector<std::string> Bare(const char *mode) {
    return {TAMSA_BARE_SDL_KEYS_PATH, mode, std::to_string(editorWidth),
            std::to_string(editorHeight)};
}

void BM_KeyToPixels_Editor(benchmark::State &state) {
    MeasurePresses(state, {TAMSA_EDITOR_PATH}, XK_x, XK_BackSpace, true);
}
BENCHMARK(BM_KeyToPixels_Editor)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_KeyToPixels_BareSdl(benchmark::State &state) {
    MeasurePresses(state, Bare("row"), XK_x, XK_BackSpace, false);
}
BENCHMARK(BM_KeyToPixels_BareSdl)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_PageDownToPixels_Editor(benchmark::State &state) {
    static const std::string file = bench_documents::MakeFile(32766, 255);
    MeasurePresses(state, {TAMSA_EDITOR_PATH, file}, XK_Next, 0, true);
}
BENCHMARK(BM_PageDownToPixels_Editor)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

// 100 timed and 3 untimed characters take the line to its 255 columns.
void BM_KeyPastRightEdgeToPixels_Editor(benchmark::State &state) {
    static const std::string file = bench_documents::MakeFile(1, 100);
    MeasurePresses(state, {TAMSA_EDITOR_PATH, file}, XK_x, 0, true, XK_End);
}
BENCHMARK(BM_KeyPastRightEdgeToPixels_Editor)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

void BM_PageDownToPixels_BareSdl(benchmark::State &state) {
    MeasurePresses(state, Bare("page"), XK_Next, 0, false);
}
BENCHMARK(BM_PageDownToPixels_BareSdl)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

// Another build of the editor, for a before and after in one run:
// TAMSA_INPUT_BASELINE=/path/to/older/tamsa-edit.
const bool kBaselineRegistered = [] {
    const char *baseline = std::getenv("TAMSA_INPUT_BASELINE");
    if (!baseline || !*baseline) return false;
    static const std::string editor = baseline;
    benchmark::RegisterBenchmark("BM_KeyToPixels_Baseline", [](benchmark::State &state) {
        MeasurePresses(state, {editor}, XK_x, XK_BackSpace, false);
    })->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PageDownToPixels_Baseline", [](benchmark::State &state) {
        static const std::string file = bench_documents::MakeFile(32766, 255);
        MeasurePresses(state, {editor, file}, XK_Next, 0, false);
    })->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_KeyPastRightEdgeToPixels_Baseline", [](benchmark::State &state) {
        static const std::string file = bench_documents::MakeFile(1, 100);
        MeasurePresses(state, {editor, file}, XK_x, 0, false, XK_End);
    })->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
