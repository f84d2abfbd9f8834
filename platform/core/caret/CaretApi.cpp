// SPDX-License-Identifier: MIT
// The caret: CreateCaret, DestroyCaret, SetCaretPos, ShowCaret, HideCaret
// and the blink time.
#include "core/System.h"
#include "win/win.h"

using namespace win;

// Passes the caret calls to the one Caret, adding the current time where the blink restarts.
// Creating, destroying, moving, showing and hiding then mark the caret dirty on the screen.
// CreateCaret with an unknown window returns early and leaves the current caret alone.
void CreateCaret(HWND h, HANDLE, SHORT width, SHORT height) {
    if (!Sys().windows.find(h)) return;
    Sys().caret.create(h, width, height, Sys().now());
    Sys().screen.markCaretDirty();
}

void DestroyCaret() {
    Sys().caret.destroy();
    Sys().screen.markCaretDirty();
}

void SetCaretPos(SHORT x, SHORT y) {
    Sys().caret.setPosition(x, y, Sys().now());
    Sys().screen.markCaretDirty();
}

void GetCaretPos(POINT *p) {
    if (!p) return;
    p->x = static_cast<SHORT>(Sys().caret.x());
    p->y = static_cast<SHORT>(Sys().caret.y());
}

void ShowCaret(HWND h) {
    Sys().caret.show(h);
    Sys().screen.markCaretDirty();
}

void HideCaret(HWND h) {
    Sys().caret.hide(h);
    Sys().screen.markCaretDirty();
}

// Zero is stored as 1, since tick() divides by it.
void SetCaretBlinkTime(WORD ms) {
    Sys().caret.setBlinkTime(ms);
}
WORD GetCaretBlinkTime() {
    return static_cast<WORD>(Sys().caret.blinkTime());
}
