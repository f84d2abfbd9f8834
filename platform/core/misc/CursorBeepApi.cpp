// Cursors, icons, beeps and procedure instances.
#include "core/System.h"
#include "win/win.h"

using namespace win;

namespace {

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

}  // namespace

HCURSOR LoadCursor(HANDLE instance, LPCSTR name) {
    // The name can carry a small number in place of a pointer; a value above 0xFFFF is taken for a
    // real string.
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
    // Cursor 0 is recorded but not passed on, so the backend keeps the shape it had.
    if (cursor && sys.hasBackend()) sys.backend().setCursor(ShapeOf(cursor));
    return old;
}

void MessageBeep(WORD) {
    System &sys = Sys();
    // Counted even without a backend.
    ++sys.beepCount;
    if (sys.hasBackend()) sys.backend().beep();
}

// The procedure is returned as it is and nothing is allocated, so FreeProcInstance has nothing to
// release.
FARPROC MakeProcInstance(FARPROC procedure, HANDLE) {
    return procedure;
}
void FreeProcInstance(FARPROC) {}
