// SPDX-License-Identifier: MIT
#include "sdl/KeyMap.h"

#include "win/constants.h"

namespace win {
namespace {

// Finds a virtual-key code by a fixed series of tests in which the first hit wins. The symbol the
// layout gives a key is mostly tried before the key's position, the digit row being the exception.
// The tables are constant and searched from the front, so a lookup keeps no state between calls.
struct KeyPair {
    SDL_Keycode key;
    uint16_t vk;
};

// Left and right modifiers share one code, as do both Enter keys, so the side is lost here. The
// keypad's operators stand here because Num Lock does not change them.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_F1, VK_F1},
    {SDLK_F2, VK_F2},
    {SDLK_F3, VK_F3},
    {SDLK_F4, VK_F4},
    {SDLK_F5, VK_F5},
    {SDLK_F6, VK_F6},
    {SDLK_F7, VK_F7},
    {SDLK_F8, VK_F8},
    {SDLK_F9, VK_F9},
    {SDLK_F10, VK_F10},
    {SDLK_F11, VK_F11},
    {SDLK_F12, VK_F12},
};

// Keypad keys: with Num Lock, then without.
struct PadKey {
    SDL_Keycode key;
    uint16_t withNumLock, without;
};
constexpr PadKey kPadKeys[] = {
    {SDLK_KP_0, VK_NUMPAD0, VK_INSERT},      {SDLK_KP_1, VK_NUMPAD1, VK_END},
    {SDLK_KP_2, VK_NUMPAD2, VK_DOWN},        {SDLK_KP_3, VK_NUMPAD3, VK_NEXT},
    {SDLK_KP_4, VK_NUMPAD4, VK_LEFT},        {SDLK_KP_5, VK_NUMPAD5, VK_CLEAR},
    {SDLK_KP_6, VK_NUMPAD6, VK_RIGHT},       {SDLK_KP_7, VK_NUMPAD7, VK_HOME},
    {SDLK_KP_8, VK_NUMPAD8, VK_UP},          {SDLK_KP_9, VK_NUMPAD9, VK_PRIOR},
    {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

constexpr KeyPair kPunctuation[] = {
    {';', kVkOem1},      {'=', kVkOemPlus}, {',', kVkOemComma}, {'-', kVkOemMinus},
    {'.', kVkOemPeriod}, {'/', kVkOem2},    {'`', kVkOem3},     {'[', kVkOem4},
    {'\\', kVkOem5},     {']', kVkOem6},    {'\'', kVkOem7},
};

struct ScanPair {
    SDL_Scancode scancode;
    uint16_t vk;
};
// Reached by position only. kVkOem102 has no entry by symbol, so this is its one source.
constexpr ScanPair kPunctuationPlaces[] = {
    {SDL_SCANCODE_SEMICOLON, kVkOem1},   {SDL_SCANCODE_EQUALS, kVkOemPlus},
    {SDL_SCANCODE_COMMA, kVkOemComma},   {SDL_SCANCODE_MINUS, kVkOemMinus},
    {SDL_SCANCODE_PERIOD, kVkOemPeriod}, {SDL_SCANCODE_SLASH, kVkOem2},
    {SDL_SCANCODE_GRAVE, kVkOem3},       {SDL_SCANCODE_LEFTBRACKET, kVkOem4},
    {SDL_SCANCODE_BACKSLASH, kVkOem5},   {SDL_SCANCODE_RIGHTBRACKET, kVkOem6},
    {SDL_SCANCODE_APOSTROPHE, kVkOem7},  {SDL_SCANCODE_NONUSBACKSLASH, kVkOem102},
    {SDL_SCANCODE_NONUSHASH, kVkOem5},
};

}  // namespace

uint16_t VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode, bool numLock) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint16_t>('A' + (key - SDLK_a));
    // SDL's digit keycodes and the virtual-key codes are both the ASCII digits, so the value
    // passes unchanged.
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint16_t>(key);
    // The digit row gives digits whatever the layout puts on it.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<uint16_t>('1' + (scancode - SDL_SCANCODE_1));
    // SDL numbers 0 after 9, so the offset used above would give ':' here.
    if (scancode == SDL_SCANCODE_0) return '0';
    for (const KeyPair &k : kNamedKeys)
        if (k.key == key) return k.vk;
    for (const PadKey &k : kPadKeys)
        if (k.key == key) return numLock ? k.withNumLock : k.without;
    // Before the letter positions, so that on a Dvorak layout the key that types ';' gives kVkOem1
    // and not 'Z', whose place it has.
    for (const KeyPair &k : kPunctuation)
        if (k.key == key) return k.vk;
    // For layouts without Latin letters: the key at A's place on a Russian layout types a Cyrillic
    // letter, matches nothing above and gives 'A'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<uint16_t>('A' + (scancode - SDL_SCANCODE_A));
    // A German ö, at the semicolon's place, ends here as kVkOem1.
    for (const ScanPair &k : kPunctuationPlaces)
        if (k.scancode == scancode) return k.vk;
    return 0;
}

}  // namespace win
