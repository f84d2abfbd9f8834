// SPDX-License-Identifier: MIT
#include "core/message/SessionEnd.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/System.h"
#include "win/win.h"

namespace win {

namespace session {
std::atomic<int> notice{0};
}  // namespace session

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler stores into it");

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};
int wakeWriteEnd = -1, wakeReadEnd = -1;

// Only the first signal is noted and wakes the watcher: a second one,
// while the first is acted upon, changes nothing.
void NoteEndSignal(int signal) {
    const int saved = errno;
    int none = 0;
    if (session::notice.compare_exchange_strong(none, signal) && wakeWriteEnd >= 0) {
        const char byte = 1;
        (void)!write(wakeWriteEnd, &byte, 1);
    }
    errno = saved;
}

// Wakes the loop's wait for input, which by itself would not return for
// a signal, at each byte a handler writes. It goes on watching: a child
// the program forked without a new image shares the pipe, and a signal it
// was sent writes there too.
void *WatchForSignal(void *readEnd) {
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(readEnd));
    for (;;) {
        char byte;
        const ssize_t got = read(fd, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return nullptr;
        if (SessionEndNoted() && !SessionEnding()) Sys().wakeBackend();
    }
}

// The pipe the handler writes to; its watcher starts later. Without them
// the loop still notices a signal, but only when it next takes a message.
void MakeWakePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "tamsa-edit: no pipe to watch for signals: %s\n",
                     std::strerror(errno));
        return;
    }
    wakeReadEnd = ends[0];
    wakeWriteEnd = ends[1];
}

void TellTopLevelWindows() {
    WindowManager &wm = Sys().windows;
    // A copy: a window may go while another is told.
    const std::vector<HWND> topLevels = wm.topLevels();
    for (HWND h : topLevels)
        if (wm.find(h)) SendMessage(h, WM_ENDSESSION, TRUE, 0);
}

}  // namespace

void CatchEndSignals() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    MakeWakePipe();
    if (Sys().screenOpen()) WatchEndSignals();
    struct sigaction action {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // other calls go on as if nothing happened
    for (int s : kEndSignals) {
        // A signal the program was started to ignore (nohup, a background
        // job) stays ignored.
        struct sigaction before {};
        if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
}

void WatchEndSignals() {
    if (wakeReadEnd < 0) return;
    // The watcher's thread takes none of the signals: they interrupt the
    // threads that may be waiting.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (int s : kEndSignals) sigaddset(&blocked, s);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    pthread_t watcher;
    const int failed = pthread_create(&watcher, nullptr, WatchForSignal,
                                      reinterpret_cast<void *>(static_cast<intptr_t>(wakeReadEnd)));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    wakeReadEnd = -1;  // once
    if (failed) {
        // A byte written to the pipe is then never read: the loop notices
        // the signal when it next takes a message.
        std::fprintf(stderr, "tamsa-edit: no thread to watch for signals: %s\n",
                     std::strerror(failed));
        return;
    }
    pthread_detach(watcher);
}

bool EndSessionFromLoop() {
    const int notice = session::notice.load();
    if (notice & session::kEnding) return true;
    EndSession(128 + notice);
}

void EndSession(int status) {
    if (!(session::notice.fetch_or(session::kEnding) & session::kEnding)) TellTopLevelWindows();
    // No destructor runs: the window system's would talk to a display that
    // may be gone, and the host frees the rest.
    _exit(status);
}

int NotedSignalStatus() {
    const int signal = session::notice.load() & ~session::kEnding;
    return signal ? 128 + signal : 0;
}

}  // namespace win
