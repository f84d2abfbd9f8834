// SPDX-License-Identifier: MIT
// Taking the next message: queued and input messages, the quit message,
// paint messages for windows with an update area, and due timers.
#pragma once
#include "win/types.h"

namespace win {

bool FetchMessage(MSG *msg, HWND filter, WORD first, WORD last, bool remove);
// The first window (parents before children) that has something to paint.
HWND FindWindowToPaint(HWND filter);
// Advances the caret's blink and hands a changed frame to the backend.
void RefreshScreen();
// Milliseconds the loop may sleep before a timer, the caret or the end of
// the bell's flash needs it (-1: as long as it likes).
int IdleTimeout();

}  // namespace win
