// SPDX-License-Identifier: MIT
// The session ending under the program: a termination signal that comes
// while a loop waits for input (the main loop, a message box, a dialog, a
// loop of PeekMessage) tells the windows with WM_ENDSESSION and ends the
// process with 128 + the signal; the window handles the message with
// nothing shown or asked meanwhile, and only once. A signal a forked child
// of the program took before changes nothing of that.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "core/dialog/ModalDialog.h"
#include "core/message/SessionEnd.h"
#include "platform/core/CoreTestSupport.h"
#include "platform/dialog/DialogTestSupport.h"

namespace {

enum class Waiting { MainLoop, MessageBox, Dialog, PeekLoop };

// The program waiting idle until the backend is woken, with the signal
// sent from another thread meanwhile, as one comes from outside.
void WaitAndSignal(int signal) {
    static bool sent = false;
    if (!sent) {
        sent = true;
        std::thread([signal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            kill(getpid(), signal);
        }).detach();
    }
    if (!headless::Backend().blockUntilWoken(5000)) {
        std::fputs("the wait was never woken\n", stderr);
        _exit(3);
    }
}

// What the window sees of the end: the message once, and then no paint,
// no box waiting for an answer, no message from a loop, even with a second
// signal come meanwhile.
std::optional<LONG> TellOnEnd(HWND h, WORD message, WPARAM wParam, LPARAM) {
    if (message != WM_ENDSESSION) return std::nullopt;
    static int told = 0;
    ++told;
    const int presents = headless::Backend().presents();
    raise(SIGTERM);
    InvalidateRect(h, nullptr, TRUE);
    MessageBox(h, "Save changes?", "Edit", MB_YESNO);
    MSG msg;
    const BOOL peeked = PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
    const BOOL got = GetMessage(&msg, 0, 0, 0);
    std::fprintf(stderr, "told %d: wParam %d, peeked %d, got %d, shown %d\n", told, wParam, peeked,
                 got, headless::Backend().presents() - presents);
    return 0;
}

// A child forked without a new image keeps the handlers, and a signal it
// takes is noted on its side of the pipe the parent's watcher reads.
void SignalAForkedChild() {
    const pid_t child = fork();
    if (child == 0) {
        raise(SIGTERM);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the watcher reads its byte
}

void RunUntilSignalled(int signal, Waiting where, bool childFirst) {
    alarm(20);  // a child that never ends is ended by SIGALRM instead
    coretest::StartDesktop(640, 480);
    HWND frame = coretest::CreateShownFrame(WS_OVERLAPPEDWINDOW, TellOnEnd);
    // A test run in the background may have been started with SIGINT
    // ignored, which the program would leave so.
    std::signal(signal, SIG_DFL);
    win::CatchEndSignals();
    if (childFirst) SignalAForkedChild();
    headless::OnIdle([signal] { WaitAndSignal(signal); });
    headless::Backend().setPollHandler([signal] { WaitAndSignal(signal); });
    MSG msg;
    switch (where) {
        case Waiting::MainLoop:
            while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
            break;
        case Waiting::MessageBox:
            MessageBox(frame, "Question?", "Box", MB_YESNOCANCEL);
            break;
        case Waiting::Dialog:
            win::RunDialogBox(dlgtest::Dialog(WS_POPUP | WS_BORDER, 10, 10, 120, 60,
                                              {dlgtest::Control("Button", "OK", IDOK, 10, 10, 40,
                                                                14, BS_DEFPUSHBUTTON)}),
                              frame, dlgtest::EndingOn({IDOK}), win::DialogPlacement::FromTemplate);
            break;
        case Waiting::PeekLoop:
            for (;;)
                while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }
    std::fputs("the loop ended without the signal\n", stderr);
    _exit(2);
}

TEST(SessionEnd, ASignalWhileALoopWaitsTellsTheWindowsOnceAndEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        int signal;
        Waiting where;
        bool childFirst = false;
    };
    const Case cases[] = {
        {SIGTERM, Waiting::MainLoop},
        {SIGHUP, Waiting::MessageBox},
        {SIGINT, Waiting::Dialog},
        {SIGTERM, Waiting::PeekLoop},
        {SIGHUP, Waiting::MainLoop, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signal << ", loop "
                                        << static_cast<int>(c.where) << ", child first "
                                        << c.childFirst);
        EXPECT_EXIT(RunUntilSignalled(c.signal, c.where, c.childFirst), testing::ExitedWithCode(128 + c.signal),
                    "told 1: wParam 1, peeked 0, got 0, shown 0\n$");
    }
}

}  // namespace
