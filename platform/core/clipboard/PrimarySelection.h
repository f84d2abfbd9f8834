// SPDX-License-Identifier: MIT
// The desktop's primary selection: the text a program has marked, which a
// middle click pastes elsewhere. The program offers its marked text there
// and reads another program's; neither touches the clipboard.
//
// Its text has CR LF lines in a clipboard format (CF_TEXT, CF_UTF8TEXT) on
// this side; the backend converts as for the clipboard. While the desktop
// still holds the text this program offered, reading it in the format it
// was offered in gives back those very bytes. Without a desktop selection
// (headless) it is this process's own, given back as it was offered.
#pragma once
#include <string>

#include "core/backend/Backend.h"
#include "win/types.h"

namespace win {

class PrimarySelection {
public:
    bool offer(const char *crLf, WORD format);  // false when the desktop did not take it
    // Its text, NUL-ended, in a new moveable block the caller frees; 0
    // when it holds none, could not be read, or memory is short.
    HGLOBAL take(WORD format);
    // Forgets the text offered (a new test run).
    void forget() {
        offered_.clear();
        offeredFormat_ = 0;
    }

private:
    DesktopClipboard *desktop();

    std::string offered_;
    WORD offeredFormat_ = 0;
};

}  // namespace win
