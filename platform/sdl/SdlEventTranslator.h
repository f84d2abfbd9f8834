// SPDX-License-Identifier: MIT
// Turns SDL events into the core's input events: keys into virtual keys
// with the character they type attached, mouse positions into logical
// pixels, the wheel into notches at the pointer, window events into resize,
// focus and close.
//
// SDL reports a typed character as a text-input event right after the key
// press that made it. The translator holds each key press back until the
// next event shows whether text follows; flush() hands over the one still
// held when the queue is empty. Text with no key press of its own (from a
// dead key or a compose sequence) becomes a Text event.
//
// Alt and Ctrl make commands, never characters. The right Alt key is Alt
// on some layouts and AltGr (a shift for a third character on a key) on
// others, and SDL reports both alike; so its press is held back until the
// next key shows which it is: a character the key does not carry without
// it means AltGr, and then no Alt reaches the core at all.
#pragma once
#include <SDL2/SDL_events.h>

#include <optional>
#include <string>
#include <vector>

#include "core/backend/Backend.h"

namespace win {

// The ANSI characters of a text-input event, in order. Characters that
// Windows-1252 lacks and control characters are left out: they cannot be
// typed on this platform.
std::string TypedAnsi(const char *utf8);

class SdlEventTranslator {
public:
    // Logical pixels: window pixels divided by scale, rounded down.
    void setScale(int scale) { scale_ = scale > 0 ? scale : 1; }
    // The logical screen size last reported, so that a resize to the same
    // size is not reported again.
    void setScreenSize(int width, int height);

    void translate(const SDL_Event &event, std::vector<InputEvent> &out);
    void flush(std::vector<InputEvent> &out);

private:
    void keyDown(const SDL_KeyboardEvent &key, std::vector<InputEvent> &out);
    void keyUp(const SDL_KeyboardEvent &key, std::vector<InputEvent> &out);
    void text(const char *utf8, std::vector<InputEvent> &out);
    void window(const SDL_WindowEvent &window, std::vector<InputEvent> &out);
    void mouse(InputEvent::Kind kind, int x, int y, int button, std::vector<InputEvent> &out);
    int logical(int windowPixels) const;

    bool takesText(const std::string &typed, SDL_Keycode base);
    void push(InputEvent::Kind kind, uint16_t vk, std::vector<InputEvent> &out);

    enum class RightAlt { Up, Undecided, Alt, AltGr };
    RightAlt rightAlt_ = RightAlt::Up;
    std::optional<InputEvent> heldKey_;
    // The paths of the drop under way, each ended by a NUL.
    std::string droppedPaths_;
    SDL_Keycode heldBase_ = SDLK_UNKNOWN;  // the held key's unshifted symbol
    uint16_t heldModifiers_ = 0;
    uint16_t modifiers_ = 0;  // as of the last key event
    int scale_ = 1;
    int width_ = 0, height_ = 0;
    int pointerX_ = 0, pointerY_ = 0;  // window pixels, as of the last motion
};

}  // namespace win
