// The desktop's clipboard through SDL: CF_TEXT goes out as UTF-8 with LF
// line ends and comes back as Windows-1252 with CR LF. Usable once SDL's
// video subsystem runs.
#pragma once
#include "core/backend/Backend.h"

namespace win {

class SdlClipboard : public DesktopClipboard {
public:
    bool setText(const std::string &ansiCrLf) override;
    bool hasText() override;
    std::string text() override;
};

}  // namespace win
