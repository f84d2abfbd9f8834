// SPDX-License-Identifier: MIT
// The test driver of the headless backend: start a fresh window system,
// act whenever the program waits for input, inject key presses, characters
// and mouse clicks through the same path as the desktop window's input,
// advance the virtual clock, and observe the screen, the caret, beeps,
// cursors and titles.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/backend/Backend.h"
#include "core/gdi/Framebuffer.h"
#include "headless/HeadlessBackend.h"
#include "win/types.h"

namespace headless {

// A fresh window system on a new headless screen of the given size (0, 0:
// the size the first frame window asks for).
void Start(int width = 0, int height = 0);
win::HeadlessBackend &Backend();

// Runs whenever the program waits for input, in its main loop or in a
// modal loop. A program that keeps waiting while the handler gives it
// nothing is ended, and Stalled() reports it.
void OnIdle(std::function<void()> handler);
// Each wait runs the next step; when none is left the program is ended.
void Script(std::vector<std::function<void()>> steps);
bool Stalled();
// Dispatches every pending message, paint and due timer, as a loop would.
void PumpUntilIdle();

// Input. Letters and digits are given by their key; the character typed is
// the one a US layout gives unless ch says otherwise.
void KeyDown(WORD vk, char ch = 0);
void KeyUp(WORD vk);
void Press(WORD vk, char ch = 0);  // down and up
// Press with modifiers held: e.g. Press(VK_F3, {VK_SHIFT}).
void Press(WORD vk, std::initializer_list<WORD> modifiers);
void Type(const std::string &ansiText);  // each character as a key press
void TextInput(char ansi);               // a character without a key of its own
void MouseDown(int x, int y);
void MouseUp(int x, int y);
void MouseMove(int x, int y);
void Click(int x, int y);
void MiddleClick(int x, int y);                 // the middle button down and up
void Wheel(int x, int y, int notches);          // > 0: away from the user
void WheelSideways(int x, int y, int notches);  // > 0: to the right
void Resize(int width, int height);
void CloseButton();
// Files dropped on the desktop window, in the host's bytes.
void DropFiles(const std::vector<std::string> &paths);
// The desktop window lost what it showed.
void Exposed();
void AdvanceClock(uint32_t ms);

// Observation.
const win::Framebuffer &Screen();  // composed now
uint32_t Pixel(int x, int y);      // 0x00RRGGBB
// Saves the screen as PNG in the directory of TAMSA_TEST_ARTIFACTS (or
// the system's temporary directory); returns the path.
std::string SaveScreen(const std::string &name);
int Beeps();
win::CursorShape Cursor();
std::string Title();

struct CaretInfo {
    bool exists = false, shown = false;
    HWND owner = 0;
    int x = 0, y = 0, width = 0, height = 0;
};
CaretInfo Caret();

}  // namespace headless
