// SPDX-License-Identifier: MIT
// The process services of win/host.h: this process's number, whether
// another process runs this program, the clock as text, and child tasks.
//
// A child task is a fork. The child runs the task and leaves with _exit,
// so none of the program's exit code runs in it (no destructor, no atexit
// handler, no flush of a stdio buffer the parent holds too), and the
// display connection it inherited is never touched: only the parent talks
// on it. Nor does it get the pixels of the windows (core/gdi/PixelStorage.h).
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "core/gdi/PixelStorage.h"
#include "win/host.h"

namespace {

// The executable behind /proc/<pid>, or "" when it cannot be looked at.
std::string ExecutableOf(const std::string &process) {
    char target[4096];
    ssize_t n = ::readlink((process + "/exe").c_str(), target, sizeof target - 1);
    if (n <= 0) return std::string();
    target[n] = '\0';
    return target;
}

std::string CommandOf(const std::string &process) {
    std::ifstream in(process + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// The device and inode of the file a link of /proc leads to.
bool SameFile(const std::string &a, const std::string &b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(::getpid());
}

BOOL IsProcessThisProgram(DWORD pid) {
    if (pid == 0 || pid > 0x7FFFFFFF) return FALSE;
    std::string process = "/proc/" + std::to_string(pid);
    // A zombie has ended: its work is gone even though its number stands.
    std::ifstream stat(process + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return FALSE;
    size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z')
        return FALSE;
    if (!ExecutableOf(process).empty()) return SameFile(process + "/exe", "/proc/self/exe");
    std::string command = CommandOf(process);
    return !command.empty() && command == CommandOf("/proc/self");
}

DWORD GetHostTime() {
    return static_cast<DWORD>(::time(nullptr));
}

int FormatHostTime(DWORD time, LPSTR out, int size) {
    if (!out || size <= 0) return 0;
    time_t when = static_cast<time_t>(time);
    struct tm local {};
    size_t n = ::localtime_r(&when, &local)
                   ? std::strftime(out, static_cast<size_t>(size), "%Y-%m-%d %H:%M", &local)
                   : 0;
    if (n == 0) out[0] = '\0';
    return static_cast<int>(n);
}

DWORD StartChildTask(CHILDTASKPROC proc, void *data) {
    if (!proc) return 0;
    std::fflush(nullptr);  // nothing buffered is written twice
    // A signal that ends the session is the program's to answer; the copy
    // only ends. They are held back until the copy has its own way with them.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&ending, signal);
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    win::KeepPixelsFromChildren(true);
    pid_t child = ::fork();
    if (child == 0) {
        for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::signal(signal, SIG_DFL);
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        ::_exit(proc(data));
    }
    win::KeepPixelsFromChildren(false);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (child < 0) return 0;
    return static_cast<DWORD>(child);
}

SHORT ChildTaskResult(DWORD task, BOOL wait) {
    const SHORT kKilled = 256;
    if (task == 0 || task > 0x7FFFFFFF) return kKilled;
    int status = 0;
    pid_t ended;
    do {
        ended = ::waitpid(static_cast<pid_t>(task), &status, wait ? 0 : WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0) return -1;
    if (ended < 0 || !WIFEXITED(status)) return kKilled;  // not our child, or a signal ended it
    return static_cast<SHORT>(WEXITSTATUS(status));
}
