#include "sdl/SdlClipboard.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

#include <memory>
#include <utility>

#include "sdl/ClipboardText.h"

namespace win {

bool SdlClipboard::setText(const std::string &ansiCrLf) {
    std::string utf8 = AnsiCrLfToUtf8Lf(ansiCrLf);
    if (SDL_SetClipboardText(utf8.c_str()) != 0) return false;
    handedOver_ = std::move(utf8);
    return true;
}

bool SdlClipboard::hasText() {
    return SDL_HasClipboardText() == SDL_TRUE;
}

std::string SdlClipboard::utf8() {
    // SDL answers "" when the clipboard holds no text or cannot be read.
    std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? std::string(text.get()) : std::string();
}

std::string SdlClipboard::text() {
    return Utf8ToAnsiCrLf(utf8());
}

bool SdlClipboard::holdsTextHandedOver() {
    // Compared as the desktop holds it: texts that convert to the same
    // CF_TEXT are still told apart.
    return utf8() == handedOver_;
}

}  // namespace win
