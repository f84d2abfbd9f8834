// SPDX-License-Identifier: MIT
// The session ending under the program: a termination signal (SIGTERM,
// SIGHUP, SIGINT) or a lost display. Every top-level window is sent
// WM_ENDSESSION(TRUE) from the loop, so that it keeps what it must; then
// the process ends at once, running no destructor of the window system.
// From the first of those messages on, nothing is painted and every
// message loop is told to quit, so that nothing can be shown or asked.
#pragma once
#include <atomic>

namespace win {

// Catches the three signals, once for the process. Their handler only
// notes the first one and wakes the backend's wait (through a pipe that a
// thread of the layer watches); the message retrieval then ends the
// session.
void CatchEndSignals();
// Starts that thread once the screen is open (at once when it is already
// open, else as it opens): until the loop first waits, the message
// retrieval notices a signal by itself, and a display library that reads
// its files as it starts (the X input method's compose table) reads them
// several times faster in a process of one thread.
void WatchEndSignals();

namespace session {
// The signal noted (1-31), with kEnding added once the windows are told.
extern std::atomic<int> notice;
constexpr int kEnding = 0x100;
}  // namespace session

// A signal was noted, or the windows are being told: a wait of the layer's
// own (not for a message) gives up.
inline bool SessionEndNoted() {
    return session::notice.load(std::memory_order_relaxed) != 0;
}

// The slow part of SessionEndsNow.
bool EndSessionFromLoop();

// Called at the top of every message retrieval: false (one load) while the
// session goes on. When a signal was noted it ends the session with status
// 128 + the signal and does not return; while the windows are being told,
// it answers true, and the caller gives WM_QUIT (or no message).
inline bool SessionEndsNow() {
    return SessionEndNoted() && EndSessionFromLoop();
}

// The windows are being told (or have been): nothing may be shown.
inline bool SessionEnding() {
    return (session::notice.load(std::memory_order_relaxed) & session::kEnding) != 0;
}

// Tells every top-level window with WM_ENDSESSION(TRUE), then ends the
// process with the status. Called again while the windows are being told,
// it ends the process at once.
[[noreturn]] void EndSession(int status);

// The exit status for a signal noted but not yet acted upon (0: none), for
// the end of the program after its last window is gone.
int NotedSignalStatus();

}  // namespace win
