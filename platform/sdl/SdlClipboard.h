// The desktop's clipboard through SDL: CF_TEXT goes out as UTF-8 with LF
// line ends and comes back as Windows-1252 with CR LF (ClipboardText.h).
// Usable once SDL's video subsystem runs.
#pragma once
#include "core/backend/Backend.h"

namespace win {

class SdlClipboard : public DesktopClipboard {
public:
    bool setText(const std::string &ansiCrLf) override;
    bool hasText() override;
    std::string text() override;
    bool holdsTextHandedOver() override;

private:
    std::string utf8();  // the desktop's text as it holds it; "" for none
    std::string handedOver_;  // UTF-8, as the last setText that succeeded gave it
};

}  // namespace win
