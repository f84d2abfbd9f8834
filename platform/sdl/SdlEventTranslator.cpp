// SPDX-License-Identifier: MIT
// SDL events to input events.
//
//   TypedAnsi          text-input UTF-8 to the characters that can be typed
//   translate, flush   the dispatch and the held key press
//   keys               key down and up, right Alt, text
//   window, mouse
#include "sdl/SdlEventTranslator.h"

#include <algorithm>

#include "core/text/Windows1252.h"
#include "sdl/KeyMap.h"
#include "win/constants.h"

namespace win {
namespace {

// Left Alt and Ctrl always make a command. (SDL still reports text for
// Alt+letter, and for Ctrl with a digit.)
constexpr uint16_t kCommandModifiers = KMOD_LALT | KMOD_CTRL;
constexpr uint16_t kRightAltModifiers = KMOD_RALT | KMOD_MODE;

// Whether a key types this character without AltGr: its own symbol, or the
// capital of its letter.
bool KeyCarries(SDL_Keycode base, uint32_t character) {
    if (base < 0) return false;
    const uint32_t symbol = static_cast<uint32_t>(base);
    if (symbol == character) return true;
    const bool lowerLetter =
        (symbol >= 'a' && symbol <= 'z') || (symbol >= 0xE0 && symbol <= 0xFE && symbol != 0xF7);
    return lowerLetter && symbol - 0x20 == character;
}

uint16_t CharCode(unsigned char ansi) {
    return static_cast<uint16_t>(0x100 | ansi);
}

}  // namespace

std::string TypedAnsi(const char *utf8) {
    std::string out;
    if (!utf8) return out;
    const std::string text(utf8);
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        length = std::min(length, text.size() - i);
        const std::string one = text.substr(i, length);
        i += length;
        const std::string ansi = Utf8ToAnsi(one);
        if (ansi.size() != 1 || (ansi[0] == '?' && one != "?")) continue;  // no ANSI byte
        const unsigned char c = static_cast<unsigned char>(ansi[0]);
        if (c < 0x20 || c == 0x7F) continue;
        out += ansi;
    }
    return out;
}

void SdlEventTranslator::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

int SdlEventTranslator::logical(int windowPixels) const {
    // Round toward minus infinity: a captured mouse can leave the window.
    return windowPixels >= 0 ? windowPixels / scale_ : -((-windowPixels + scale_ - 1) / scale_);
}

void SdlEventTranslator::push(InputEvent::Kind kind, uint16_t vk, std::vector<InputEvent> &out) {
    InputEvent event;
    event.kind = kind;
    event.vk = vk;
    out.push_back(event);
}

void SdlEventTranslator::flush(std::vector<InputEvent> &out) {
    if (!heldKey_) return;
    // A key pressed with the right Alt that typed no third character: the
    // right Alt was Alt, and the core learns of it before the key.
    if (rightAlt_ == RightAlt::Undecided) {
        rightAlt_ = RightAlt::Alt;
        push(InputEvent::Kind::KeyDown, VK_MENU, out);
    }
    out.push_back(*heldKey_);
    heldKey_.reset();
}

void SdlEventTranslator::translate(const SDL_Event &event, std::vector<InputEvent> &out) {
    if (event.type != SDL_TEXTINPUT) flush(out);
    switch (event.type) {
        case SDL_KEYDOWN:
            keyDown(event.key, out);
            break;
        case SDL_KEYUP:
            keyUp(event.key, out);
            break;
        case SDL_TEXTINPUT:
            text(event.text.text, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Left 1, right 2, middle 3; other buttons mean nothing here.
            const uint8_t b = event.button.button;
            const int button = b == SDL_BUTTON_LEFT     ? 1
                               : b == SDL_BUTTON_RIGHT  ? 2
                               : b == SDL_BUTTON_MIDDLE ? 3
                                                        : 0;
            if (button == 0) break;
            mouse(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown
                                                    : InputEvent::Kind::MouseUp,
                  event.button.x, event.button.y, button, out);
            break;
        }
        case SDL_MOUSEMOTION:
            pointerX_ = event.motion.x;
            pointerY_ = event.motion.y;
            mouse(InputEvent::Kind::MouseMove, event.motion.x, event.motion.y, 1, out);
            break;
        case SDL_MOUSEWHEEL: {
            // Only whole notches: a touchpad's fractions add up in SDL.
            int notches = event.wheel.y, sideways = event.wheel.x;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
                sideways = -sideways;
            }
            if (notches == 0 && sideways == 0) break;
            mouse(InputEvent::Kind::Wheel, pointerX_, pointerY_, 1, out);
            out.back().notches = notches;
            out.back().sidewaysNotches = sideways;
            break;
        }
        case SDL_WINDOWEVENT:
            window(event.window, out);
            break;
        // The files of one drop come between its begin and its end, which
        // hands them over together: a drop is one WM_DROPFILES.
        case SDL_DROPBEGIN:
            droppedPaths_.clear();
            break;
        case SDL_DROPFILE:
            if (event.drop.file) {
                droppedPaths_ += event.drop.file;
                droppedPaths_ += '\0';
                SDL_free(event.drop.file);
            }
            break;
        case SDL_DROPTEXT:  // text dropped opens nothing
            SDL_free(event.drop.file);
            break;
        case SDL_DROPCOMPLETE:
            if (!droppedPaths_.empty()) {
                InputEvent dropped;
                dropped.kind = InputEvent::Kind::DropFiles;
                dropped.paths.swap(droppedPaths_);
                out.push_back(std::move(dropped));
            }
            break;
        case SDL_QUIT:
            push(InputEvent::Kind::Close, 0, out);
            break;
        default:
            break;
    }
}

void SdlEventTranslator::keyDown(const SDL_KeyboardEvent &key, std::vector<InputEvent> &out) {
    modifiers_ = key.keysym.mod;
    if (key.keysym.scancode == SDL_SCANCODE_RALT) {
        if (rightAlt_ == RightAlt::Up) rightAlt_ = RightAlt::Undecided;
        return;  // held back until a key shows what it is; repeats say nothing
    }
    const uint16_t vk =
        VirtualKeyFor(key.keysym.sym, key.keysym.scancode, (key.keysym.mod & KMOD_NUM) != 0);
    if (vk == 0) return;  // the text it types, if any, arrives as a Text event
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.vk = vk;
    down.repeat = key.repeat != 0;
    heldKey_ = down;
    heldBase_ = key.keysym.sym;
    heldModifiers_ = key.keysym.mod;
    (void)out;
}

void SdlEventTranslator::keyUp(const SDL_KeyboardEvent &key, std::vector<InputEvent> &out) {
    modifiers_ = key.keysym.mod;
    if (key.keysym.scancode == SDL_SCANCODE_RALT) {
        // Pressed and released alone: a tap of Alt (it opens the menu bar).
        if (rightAlt_ == RightAlt::Undecided) push(InputEvent::Kind::KeyDown, VK_MENU, out);
        if (rightAlt_ == RightAlt::Undecided || rightAlt_ == RightAlt::Alt)
            push(InputEvent::Kind::KeyUp, VK_MENU, out);
        rightAlt_ = RightAlt::Up;
        return;
    }
    const uint16_t vk =
        VirtualKeyFor(key.keysym.sym, key.keysym.scancode, (key.keysym.mod & KMOD_NUM) != 0);
    if (vk != 0) push(InputEvent::Kind::KeyUp, vk, out);
}

// Whether text typed with the held key (or with none, base SDLK_UNKNOWN)
// is a character rather than the echo of a command key.
bool SdlEventTranslator::takesText(const std::string &typed, SDL_Keycode base) {
    const uint16_t modifiers = heldKey_ ? heldModifiers_ : modifiers_;
    if (modifiers & kCommandModifiers) return false;
    if (rightAlt_ == RightAlt::AltGr) return true;
    if (rightAlt_ == RightAlt::Alt) return false;
    if (rightAlt_ == RightAlt::Up && !(modifiers & kRightAltModifiers)) return true;
    // With the right Alt (or SDL's Mode key) held: a third character is AltGr.
    if (typed.empty()) return false;
    const bool third = base == SDLK_UNKNOWN ||
                       !KeyCarries(base, AnsiToUnicode(static_cast<unsigned char>(typed[0])));
    if (!third) return false;
    if (rightAlt_ == RightAlt::Undecided) rightAlt_ = RightAlt::AltGr;
    return true;
}

void SdlEventTranslator::text(const char *utf8, std::vector<InputEvent> &out) {
    const std::string typed = TypedAnsi(utf8);
    const bool paired = heldKey_ && heldKey_->ansiChar == 0;
    if (!takesText(typed, paired ? heldBase_ : SDLK_UNKNOWN)) {
        flush(out);
        return;
    }
    size_t i = 0;
    if (paired && !typed.empty()) heldKey_->ansiChar = CharCode(typed[i++]);
    flush(out);
    for (; i < typed.size(); ++i) {
        InputEvent character;
        character.kind = InputEvent::Kind::Text;
        character.ansiChar = CharCode(typed[i]);
        out.push_back(character);
    }
}

void SdlEventTranslator::window(const SDL_WindowEvent &window, std::vector<InputEvent> &out) {
    InputEvent event;
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            const int width = std::max(1, logical(window.data1));
            const int height = std::max(1, logical(window.data2));
            if (width == width_ && height == height_) return;
            setScreenSize(width, height);
            event.kind = InputEvent::Kind::Resize;
            event.width = width;
            event.height = height;
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            event.kind = InputEvent::Kind::FocusGained;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The keys held now belong to another window.
            modifiers_ = 0;
            rightAlt_ = RightAlt::Up;
            event.kind = InputEvent::Kind::FocusLost;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            event.kind = InputEvent::Kind::Close;
            break;
        default:
            return;
    }
    out.push_back(event);
}

void SdlEventTranslator::mouse(InputEvent::Kind kind, int x, int y, int button,
                               std::vector<InputEvent> &out) {
    InputEvent event;
    event.kind = kind;
    event.x = logical(x);
    event.y = logical(y);
    event.button = button;
    out.push_back(event);
}

}  // namespace win
