// SPDX-License-Identifier: MIT
#include "sdl/X11Resources.h"

#include <X11/Xlib.h>

namespace win {

std::string X11ResourceString() {
    Display *display = XOpenDisplay(nullptr);
    if (!display) return std::string();
    const char *resources = XResourceManagerString(display);
    // Copied before XCloseDisplay, since the string belongs to the display and is freed with it;
    // null becomes an empty string.
    std::string copy = resources ? resources : "";
    XCloseDisplay(display);
    return copy;
}

}  // namespace win
