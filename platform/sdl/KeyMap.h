// SPDX-License-Identifier: MIT
// SDL keys to the platform's virtual-key codes.
#pragma once
#include <SDL2/SDL_keyboard.h>

#include <cstdint>

namespace win {

// The OEM keys, named after what they carry on a US layout.
constexpr uint16_t kVkOem1 = 0xBA;       // ; :
constexpr uint16_t kVkOemPlus = 0xBB;    // = +
constexpr uint16_t kVkOemComma = 0xBC;   // , <
constexpr uint16_t kVkOemMinus = 0xBD;   // - _
constexpr uint16_t kVkOemPeriod = 0xBE;  // . >
constexpr uint16_t kVkOem2 = 0xBF;       // / ?
constexpr uint16_t kVkOem3 = 0xC0;       // ` ~
constexpr uint16_t kVkOem4 = 0xDB;       // [ {
constexpr uint16_t kVkOem5 = 0xDC;       // \ |
constexpr uint16_t kVkOem6 = 0xDD;       // ] }
constexpr uint16_t kVkOem7 = 0xDE;       // ' "
constexpr uint16_t kVkOem102 = 0xE2;     // the extra key beside left Shift

// The virtual-key code of a key, 0 when the platform has none for it.
// Letters follow the user's layout (the key that types 'a' is 'A'); keys
// whose layout symbol is not a plain letter, digit or punctuation mark
// fall back to their position. The keypad gives VK_NUMPAD0.. and
// VK_DECIMAL with numLock, else the navigation keys.
uint16_t VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode, bool numLock);

}  // namespace win
