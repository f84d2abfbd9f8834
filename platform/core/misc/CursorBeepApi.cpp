// SPDX-License-Identifier: MIT
// Cursors, icons, beeps and procedure instances.
#include "core/System.h"
#include "win/win.h"

using namespace win;

namespace {

// Turns cursor handles into backend shapes and answers a beep with a sound, a flash or both, as
// the bits of the bell style say. A flash is handed to the screen as a rectangle and an end time,
// so MessageBeep does not wait for it to finish.
const uint32_t kFlashMs = 100;

CursorShape ShapeOf(HCURSOR c) {
    switch (c) {
        case kIBeamCursor:
            return CursorShape::IBeam;
        case kWaitCursor:
            return CursorShape::Wait;
        default:
            return CursorShape::Arrow;
    }
}

// The window the user is looking at: the focus window's top-level window,
// or else the topmost one shown.
const Window *ActiveTopLevel() {
    WindowManager &wm = Sys().windows;
    // With a focus set, the search below is never tried, even if this lookup finds nothing.
    if (HWND focus = wm.focus()) return wm.find(wm.topLevelOf(focus));
    const auto &tops = wm.topLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (wm.get(*it).visible) return &wm.get(*it);
    return nullptr;
}

void FlashActiveWindow() {
    System &sys = Sys();
    const Window *w = ActiveTopLevel();
    if (!w || !sys.windows.isShowing(w->handle)) return;
    int x, y;
    sys.windows.clientScreenOrigin(*w, &x, &y);
    // The client rectangle is moved by the client area's screen origin, because the flash is drawn
    // in screen coordinates.
    sys.screen.flash(sys.windows.clientRect(*w).offset(x, y), sys.now() + kFlashMs);
}

}  // namespace

HCURSOR LoadCursor(HANDLE instance, LPCSTR name) {
    // A predefined cursor comes as a small number in the pointer itself, so the name is never read
    // as a string.
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (instance != 0 || id > 0xFFFF) return 0;  // FIXME: no cursor resources
    switch (id) {
        case 32512:
            return kArrowCursor;  // IDC_ARROW
        case 32513:
            return kIBeamCursor;  // IDC_IBEAM
        case 32514:
            return kWaitCursor;  // IDC_WAIT
        default:
            return 0;
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    System &sys = Sys();
    HCURSOR old = sys.cursor;
    sys.cursor = cursor;
    // A zero cursor is stored, but the backend keeps the shape it had.
    if (cursor && sys.hasBackend()) sys.backend().setCursor(ShapeOf(cursor));
    return old;
}

void MessageBeep(WORD) {
    System &sys = Sys();
    ++sys.beepCount;
    if ((sys.bellStyle & BELL_SOUND) && sys.hasBackend()) sys.backend().beep();
    if (sys.bellStyle & BELL_FLASH) FlashActiveWindow();
}

WORD SetBellStyle(WORD style) {
    WORD old = Sys().bellStyle;
    // Other bits are dropped; style 0 silences the bell, though beeps are still counted.
    Sys().bellStyle = style & (BELL_SOUND | BELL_FLASH);
    return old;
}

FARPROC MakeProcInstance(FARPROC procedure, HANDLE) {
    return procedure;
}
void FreeProcInstance(FARPROC) {}
