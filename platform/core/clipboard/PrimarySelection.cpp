// SPDX-License-Identifier: MIT
#include "core/clipboard/PrimarySelection.h"

#include <cstring>
#include <optional>

#include "core/System.h"
#include "win/win.h"

namespace win {

// Offers marked text to the desktop's primary selection and reads it back as a new global block.
// With no backend or no selection there, the text kept here serves alone. The two exported calls
// let through only the two text formats and treat a null text as empty.
DesktopClipboard *PrimarySelection::desktop() {
    return Sys().hasBackend() ? Sys().backend().primarySelection() : nullptr;
}

bool PrimarySelection::offer(const char *crLf, WORD format) {
    DesktopClipboard *shared = desktop();
    // A refused offer returns before the fields change, so they still describe the last text
    // accepted.
    if (shared && !shared->setText(crLf, format)) return false;
    offered_ = crLf;
    offeredFormat_ = format;
    return true;
}

HGLOBAL PrimarySelection::take(WORD format) {
    std::string text;
    if (DesktopClipboard *shared = desktop()) {
        std::optional<DesktopClipboard::Text> now = shared->read(format);
        if (!now) return 0;
        // The kept bytes suit only the format they were offered in; otherwise the desktop's
        // conversion is used.
        text = now->handedOver && format == offeredFormat_ ? offered_ : std::move(now->crLf);
    } else {
        text = offered_;
    }
    if (text.empty()) return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    if (!block) return 0;
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

}  // namespace win

BOOL SetPrimarySelection(WORD format, LPCSTR text) {
    if (format != CF_TEXT && format != CF_UTF8TEXT) return FALSE;
    return win::Sys().primary.offer(text ? text : "", format);
}

HGLOBAL GetPrimarySelection(WORD format) {
    if (format != CF_TEXT && format != CF_UTF8TEXT) return 0;
    return win::Sys().primary.take(format);
}
