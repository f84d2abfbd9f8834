// SPDX-License-Identifier: MIT
#include "sdl/SdlClipboard.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_stdinc.h>
#include <SDL2/SDL_syswm.h>
#include <SDL2/SDL_timer.h>

#include "core/clipboard/TextLimit.h"
#include "sdl/ClipboardText.h"
#include "win/constants.h"

namespace win {

namespace {

// How long an ending program waits for the clipboard manager to take its
// text: a manager that answers at all does so in milliseconds.
constexpr Uint32 kManagerPatienceMs = 1000;

}  // namespace

void SdlClipboard::attach(SDL_Window *window) {
    if (window == window_) return;
    window_ = window;
    x11_.reset();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        x11_ = std::make_unique<X11Selection>(
            info.info.x11.display, selection_ == Selection::Primary ? "PRIMARY" : "CLIPBOARD");
}

bool SdlClipboard::setText(const std::string &crLf, WORD format) {
    std::string utf8 = format == CF_UTF8TEXT ? Utf8CrLfToUtf8Lf(crLf) : AnsiCrLfToUtf8Lf(crLf);
    const int failed = selection_ == Selection::Primary ? SDL_SetPrimarySelectionText(utf8.c_str())
                                                        : SDL_SetClipboardText(utf8.c_str());
    if (failed != 0) return false;
    handedOver_ = TextDigest(utf8);
    if (x11_) x11_->noteOwnedHere();
    return true;
}

bool SdlClipboard::hasText() {
    // Another X program is not asked what it holds: only reading it waits
    // for it. SDL answers the rest without waiting.
    if (x11_ && x11_->ownedElsewhere()) return true;
    return (selection_ == Selection::Primary ? SDL_HasPrimarySelectionText()
                                             : SDL_HasClipboardText()) == SDL_TRUE;
}

std::optional<std::string> SdlClipboard::utf8() {
    if (x11_ && x11_->ownedElsewhere()) {
        std::optional<std::string> text = x11_->read();
        pastLimit_ = x11_->pastLimit();
        return text;
    }
    // SDL answers "" when the clipboard holds no text or cannot be read.
    std::unique_ptr<char, decltype(&SDL_free)> text(
        selection_ == Selection::Primary ? SDL_GetPrimarySelectionText() : SDL_GetClipboardText(),
        &SDL_free);
    if (!text) return std::string();
    // SDL reads it whole: the limit can only be looked at afterwards.
    TextLimit limit;
    if (!limit.take(text.get())) {
        pastLimit_ = TextPastLimit{limit.lines(), true};
        return std::nullopt;
    }
    return std::string(text.get());
}

std::optional<DesktopClipboard::Text> SdlClipboard::read(WORD format) {
    pastLimit_.reset();
    std::optional<std::string> now = utf8();
    if (!now) return std::nullopt;
    // Compared as the desktop holds it: texts that convert to the same
    // CF_TEXT are still told apart.
    const TextDigest digest(*now);
    return Text{format == CF_UTF8TEXT ? Utf8ToUtf8CrLf(*now) : Utf8ToAnsiCrLf(*now),
                digest == handedOver_, digest};
}

void SdlClipboard::keepAfterExit() {
    if (!x11_ || !x11_->askManagerToKeep()) return;
    // SDL takes every event off the connection as it pumps, answering the
    // manager's requests for the text; the manager's answer to this
    // program comes back as a window-system event.
    const Uint8 wasReported = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    const Uint32 end = SDL_GetTicks() + kManagerPatienceMs;
    for (Uint32 now = SDL_GetTicks(); !SDL_TICKS_PASSED(now, end); now = SDL_GetTicks()) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(end - now))) continue;
        if (event.type == SDL_SYSWMEVENT && event.syswm.msg->subsystem == SDL_SYSWM_X11 &&
            x11_->isManagerAnswer(event.syswm.msg->msg.x11.event))
            break;
    }
    SDL_EventState(SDL_SYSWMEVENT, wasReported);
}

}  // namespace win
