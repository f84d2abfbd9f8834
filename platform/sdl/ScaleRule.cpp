// SPDX-License-Identifier: MIT
#include "sdl/ScaleRule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace win {

// Settles the window's whole scale factor by arithmetic and text parsing alone, keeping no state.
// A factor the user set comes from ParseScale, or from XftDpi through ScaleOfDpi, and
// LowerScaleToFit then cuts it to the display; FitScale serves when none was set. For 640x480 on
// 1920x1080, FitScale compares 1728/640 and 972/480, both 2, and returns 2.
int FitScale(int preferredWidth, int preferredHeight, int displayWidth, int displayHeight) {
    if (preferredWidth <= 0 || preferredHeight <= 0) return 1;
    const long roomX = static_cast<long>(displayWidth) * 9 / 10;
    const long roomY = static_cast<long>(displayHeight) * 9 / 10;
    const long fit = std::min(roomX / preferredWidth, roomY / preferredHeight);
    return static_cast<int>(std::clamp(fit, 1L, static_cast<long>(kMaxScale)));
}

int LowerScaleToFit(int asked, int preferredWidth, int preferredHeight, int displayWidth,
                    int displayHeight) {
    int scale = std::max(asked, 1);
    while (scale > 1 && (static_cast<long>(preferredWidth) * scale > displayWidth ||
                         static_cast<long>(preferredHeight) * scale > displayHeight))
        --scale;
    return scale;
}

std::optional<int> ParseScale(const char *text) {
    // Demanding a digit first turns away the leading spaces and signs that strtol would accept.
    if (!text || *text < '0' || *text > '9') return std::nullopt;
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > kMaxScale) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> XftDpi(const char *resources) {
    static constexpr char kName[] = "Xft.dpi:";
    for (const char *line = resources; line && *line;) {
        const char *end = std::strchr(line, '\n');
        if (std::strncmp(line, kName, sizeof kName - 1) == 0) {
            const char *value = line + sizeof kName - 1;
            char *after = nullptr;
            const double dpi = std::strtod(value, &after);
            const bool read = after != value;
            while (*after == ' ' || *after == '\t') ++after;
            // The first matching line decides: a bad value ends the search. NaN fails the test dpi
            // > 0 too.
            if (!read || (*after != '\n' && *after != '\0') || !(dpi > 0) || !std::isfinite(dpi))
                return std::nullopt;
            return dpi;
        }
        line = end ? end + 1 : nullptr;
    }
    return std::nullopt;
}

int ScaleOfDpi(double dpi) {
    // Clamped while still a double, so a huge dpi cannot overflow the conversion to int.
    return static_cast<int>(std::clamp(std::floor(dpi / 96), 1.0, double(kMaxScale)));
}

}  // namespace win
