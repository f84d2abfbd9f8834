#include "sdl/SdlClipboard.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

#include <memory>

#include "sdl/ClipboardText.h"

namespace win {

bool SdlClipboard::setText(const std::string &ansiCrLf) {
    return SDL_SetClipboardText(AnsiCrLfToUtf8Lf(ansiCrLf).c_str()) == 0;
}

bool SdlClipboard::hasText() {
    return SDL_HasClipboardText() == SDL_TRUE;
}

std::string SdlClipboard::text() {
    // SDL answers "" when the clipboard holds no text or cannot be read.
    std::unique_ptr<char, decltype(&SDL_free)> utf8(SDL_GetClipboardText(), &SDL_free);
    return utf8 ? Utf8ToAnsiCrLf(utf8.get()) : std::string();
}

}  // namespace win
