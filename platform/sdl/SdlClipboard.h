// SPDX-License-Identifier: MIT
// The desktop's clipboard, or its primary selection, through SDL: CF_TEXT
// and CF_UTF8TEXT go out as UTF-8 with LF line ends and come back in the
// format asked for with CR LF (ClipboardText.h).
// Usable once SDL's video subsystem runs and the desktop window is open.
//
// On X11, another program's text is read here (X11Selection.h), not by
// SDL, which gives a slow program up too soon and then empties the
// selection; SDL still hands the program's own text over, and reads the
// selection this program holds (or the cut buffer when none holds it).
#pragma once
#include <memory>
#include <optional>

#include "core/backend/Backend.h"
#include "core/clipboard/TextDigest.h"
#include "sdl/X11Selection.h"

struct SDL_Window;

namespace win {

class SdlClipboard : public DesktopClipboard {
public:
    enum class Selection { Clipboard, Primary };
    explicit SdlClipboard(Selection selection = Selection::Clipboard) : selection_(selection) {}

    // The desktop window, whose X connection reads the selection.
    void attach(SDL_Window *window);

    bool setText(const std::string &crLf, WORD format) override;
    bool hasText() override;
    std::optional<Text> read(WORD format) override;
    std::optional<TextPastLimit> pastLimit() const override { return pastLimit_; }
    // On X11 the clipboard manager is asked for the text and waited for up
    // to a second, while SDL answers its requests; SDL's Wayland clipboard
    // ends with the program.
    void keepAfterExit() override;

private:
    // The desktop's text as it holds it: "" for none, nullopt when its
    // owner did not hand it over in time or it is past TextLimit.
    std::optional<std::string> utf8();

    const Selection selection_;
    SDL_Window *window_ = nullptr;
    std::unique_ptr<X11Selection> x11_;  // on X11 only
    TextDigest handedOver_;  // of the UTF-8 the last setText that succeeded gave
    std::optional<TextPastLimit> pastLimit_;  // of the last read
};

}  // namespace win
