/*
 * Passes Xlib's fatal I/O error to a stored callback; _exit ends the process if that returns or is
 * null.
 */
#include "sdl/X11ConnectionLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace win {
namespace {

void (*onLost)() = nullptr;

int ConnectionBroken(Display *) {
    if (onLost) onLost();
    _exit(1);
}

}  // namespace

void CatchLostX11Connection(void (*lost)()) {
    onLost = lost;
    XSetIOErrorHandler(ConnectionBroken);
}

}  // namespace win
