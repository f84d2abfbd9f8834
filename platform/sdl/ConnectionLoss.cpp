// SPDX-License-Identifier: MIT
#include "sdl/ConnectionLoss.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

namespace win {
namespace {

void (*onLost)() = nullptr;

int X11ConnectionBroken(Display *) {
    if (onLost) onLost();
    _exit(1);
}

// Asked of the Wayland client library SDL loaded: the program is not
// linked with it, as on X11 it needs none.
int WaylandError(wl_display *display) {
    using GetError = int (*)(wl_display *);
    static GetError getError = [] {
        void *library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<GetError>(dlsym(library, "wl_display_get_error"))
                       : nullptr;
    }();
    return getError ? getError(display) : 0;
}

}  // namespace

void CatchLostX11Connection(void (*lost)()) {
    onLost = lost;
    XSetIOErrorHandler(X11ConnectionBroken);
}

bool WaylandConnectionBroken(SDL_Window *window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_WAYLAND)
        return false;
    return WaylandError(info.info.wl.display) != 0;
}

}  // namespace win
