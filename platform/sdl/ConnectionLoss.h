// SPDX-License-Identifier: MIT
// How the desktop backend finds that its connection to the display broke
// (the server or compositor ended, the link to a remote one dropped).
#pragma once

struct SDL_Window;

namespace win {

// X11. Xlib's default answer to a broken connection ends the process with
// exit(), and the destructors that then run talk to the dead connection
// and never return. From now on a broken connection calls lost() instead,
// on the thread that found it, inside the Xlib call that failed; lost must
// not return (Xlib would end the process). The handler is the process's
// own: a display opened later keeps it.
void CatchLostX11Connection(void (*lost)());

// Wayland. SDL tells of a broken connection only by a quit event (and its
// waits no longer wait); this tells that quit apart from the desktop's
// other requests to quit. False for a window on another kind of display.
bool WaylandConnectionBroken(SDL_Window *window);

}  // namespace win
