/*
 * Stateless integer arithmetic that picks, lowers or parses the window's scale factor.
 */
#include "sdl/ScaleRule.h"

#include <algorithm>
#include <cstdlib>

namespace win {

int FitScale(int preferredWidth, int preferredHeight, int displayWidth, int displayHeight) {
    if (preferredWidth <= 0 || preferredHeight <= 0) return 1;
    const long roomX = static_cast<long>(displayWidth) * 9 / 10;
    const long roomY = static_cast<long>(displayHeight) * 9 / 10;
    // The tighter axis decides: 320x200 on 1920x1080 has 1728x972 of room, so min(5, 4) gives 4.
    const long fit = std::min(roomX / preferredWidth, roomY / preferredHeight);
    return static_cast<int>(std::clamp(fit, 1L, static_cast<long>(kMaxScale)));
}

int LowerScaleToFit(int asked, int preferredWidth, int preferredHeight, int displayWidth,
                    int displayHeight) {
    int scale = std::max(asked, 1);
    // Tested against the full area, not 90% of it; 1 is returned even if that is still too large.
    while (scale > 1 && (static_cast<long>(preferredWidth) * scale > displayWidth ||
                         static_cast<long>(preferredHeight) * scale > displayHeight))
        --scale;
    return scale;
}

std::optional<int> ParseScale(const char *text) {
    // strtol itself would skip leading blanks and accept a sign.
    if (!text || *text < '0' || *text > '9') return std::nullopt;
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // A number too long for strtol comes back as LONG_MAX and fails the range check.
    if (*end != '\0' || value < 1 || value > kMaxScale) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace win
