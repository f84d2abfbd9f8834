// SPDX-License-Identifier: MIT
// Whole programs from exec to their first frame on the X display, beside a
// bare SDL2 program that opens a window of the same size and shows one
// white frame: the time until the server has drawn the window white at its
// centre (watched through X damage events), and the program's resident
// memory at that moment. Needs an X display (DISPLAY, e.g. an Xvfb); each
// program is ended by its process id after each launch. An older build of
// the program can run beside them (TAMSA_LAUNCH_BASELINE, at the end).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "OwnSettings.h"

extern char **environ;

namespace {

// Whether the window shows white at its centre.
bool CentreIsWhite(Display *display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < 64) return false;
    XImage *image =
        XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes,
                  ZPixmap);
    if (!image) return false;
    bool white = (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0xFFFFFF;
    XDestroyImage(image);
    return white;
}

// A window of the program may be gone, with its damage object, before the
// benchmark lets go of it; such errors say nothing about the launch.
int IgnoreXError(Display *, XErrorEvent *) {
    return 0;
}

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Ends a launched program: asked to end, then killed if it has not ended
// within two seconds (a quit request that lands just before an SDL program
// waits for its next event can leave it waiting).
void EndProgram(pid_t pid) {
    kill(pid, SIGTERM);
    for (int waited = 0; waited < 2000; ++waited) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Starts the program and waits until one of the windows it makes shows
// white; false when it ends first or takes more than ten seconds.
bool LaunchAndWait(Display *display, int damageEvent, const char *path, pid_t *pid) {
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);  // nothing left over from the last launch
    char *argv[] = {const_cast<char *>(path), nullptr};
    if (posix_spawn(pid, path, nullptr, nullptr, argv, environ) != 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<Damage> damages;
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(*pid, nullptr, WNOHANG) == *pid) return false;
        if (!XPending(display)) {
            usleep(100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            // Watched from its creation, before anything can be drawn in it.
            damages.push_back(
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty));
        } else if (event.type == damageEvent + XDamageNotify) {
            auto *notify = reinterpret_cast<XDamageNotifyEvent *>(&event);
            XDamageSubtract(display, notify->damage, None, None);
            shown = CentreIsWhite(display, notify->drawable);
        }
    }
    for (Damage damage : damages) XDamageDestroy(display, damage);
    XSelectInput(display, root, NoEventMask);
    return shown;
}

void Launch(benchmark::State &state, const char *path) {
    XSetErrorHandler(IgnoreXError);
    Display *display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        state.SkipWithError("needs an X display with the DAMAGE extension (DISPLAY)");
        if (display) XCloseDisplay(display);
        return;
    }
    bench_settings::OwnSettings settings(state);
    if (!settings.made()) return;
    setenv("TAMSA_SCALE", "1", 1);
    double residentKb = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool shown = LaunchAndWait(display, damageEvent, path, &pid);
        const auto end = std::chrono::steady_clock::now();
        if (shown) residentKb = static_cast<double>(ResidentKilobytes(pid));
        if (pid > 0) EndProgram(pid);
        if (!shown) {
            state.SkipWithError("the program showed no frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["rss_mb"] = residentKb / 1024;
    XCloseDisplay(display);
}

void BM_LaunchToFirstFrame_Editor(benchmark::State &state) {
    Launch(state, TAMSA_EDITOR_PATH);
}
BENCHMARK(BM_LaunchToFirstFrame_Editor)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_LaunchToFirstFrame_BareSdl(benchmark::State &state) {
    Launch(state, TAMSA_BARE_SDL_PATH);
}
BENCHMARK(BM_LaunchToFirstFrame_BareSdl)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Another build of the program, for a before and after in one run:
// TAMSA_LAUNCH_BASELINE=/path/to/older/tamsa-edit (with
// --benchmark_enable_random_interleaving the launches take turns).
void BM_LaunchToFirstFrame_Baseline(benchmark::State &state, const char *path) {
    Launch(state, path);
}
const bool kBaselineRegistered = [] {
    const char *baseline = std::getenv("TAMSA_LAUNCH_BASELINE");
    if (baseline && *baseline)
        benchmark::RegisterBenchmark("BM_LaunchToFirstFrame_Baseline", BM_LaunchToFirstFrame_Baseline,
                                     baseline)
            ->UseManualTime()
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
