// SPDX-License-Identifier: MIT
// The X server's resources (what xrdb loaded: Xft.dpi and the like), read
// over a connection of their own, since SDL's is only reachable once a
// window is open.
#pragma once
#include <string>

namespace win {

// The resource manager string of the display DISPLAY names; "" when it has
// none or cannot be reached.
std::string X11ResourceString();

}  // namespace win
