// SPDX-License-Identifier: MIT
// The whole factor by which the desktop window shows the screen's logical
// pixels (each becomes a square of factor x factor window pixels).
#pragma once
#include <optional>

namespace win {

constexpr int kMaxScale = 16;

// The largest factor at which the preferred logical size fits in 90% of the
// display's usable area; at least 1.
int FitScale(int preferredWidth, int preferredHeight, int displayWidth, int displayHeight);

// The factor a user asked for, lowered as far as needed for the preferred
// logical size to fit the display's usable area whole; at least 1.
int LowerScaleToFit(int asked, int preferredWidth, int preferredHeight, int displayWidth,
                    int displayHeight);

// A factor written out by the user (TAMSA_SCALE): a whole number from 1 to
// kMaxScale, nothing else around it. nullopt for anything else.
std::optional<int> ParseScale(const char *text);

// The value of Xft.dpi in the X server's resources (a resource manager
// string, "name:\tvalue" lines): dots to the inch, nullopt when it is not
// there or not a positive number.
std::optional<double> XftDpi(const char *resources);

// The factor of a resolution: one for each whole 96 dots to the inch, at
// least 1 (96 and 144 give 1, 192 gives 2), at most kMaxScale.
int ScaleOfDpi(double dpi);

}  // namespace win
