// SPDX-License-Identifier: MIT
// What the benchmarks that run inside the real program share: the program
// started on a fresh headless screen with a profile of its own, and the
// loop's passes over everything pending.
#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "EditorState.h"
#include "OwnSettings.h"
#include "core/System.h"
#include "core/message/MessageLoop.h"
#include "headless/Headless.h"
#include "win/win.h"

SHORT WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, SHORT showCommand);

namespace in_editor {

// Runs `body` once the program waits for its first input, its client area
// made clientWidth x clientHeight, then closes it.
inline void Run(benchmark::State &state, int clientWidth, int clientHeight,
                const std::function<void()> &body) {
    bench_settings::OwnSettings settings(state);
    if (!settings.made()) return;
    headless::Start(640 + 17, 420);
    headless::Script({[=] {
                          RECT client;
                          GetClientRect(editor.frame.mainWindow, &client);
                          const win::Framebuffer &screen = headless::Screen();
                          headless::Resize(clientWidth + screen.width() - client.right,
                                           clientHeight + screen.height() - client.bottom);
                      },
                      body, [] { headless::CloseButton(); }});
    WinMain(1, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
}

// One pass of the loop over everything pending, paints included, without
// handing a frame to the screen; keys of the menu's accelerators too when
// given their table.
inline void DrainToSurface(HANDLE accelerators = 0) {
    MSG m;
    while (win::FetchMessage(&m, 0, 0, 0, true)) {
        if (accelerators && TranslateAccelerator(editor.frame.mainWindow, accelerators, &m))
            continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

// The same, ending as the loop does before it waits: the frame composed.
inline void DrainWithFrame(HANDLE accelerators = 0) {
    DrainToSurface(accelerators);
    win::RefreshScreen();
}

}  // namespace in_editor
