// SPDX-License-Identifier: MIT
// Runs the real program (WinMain and its message loop) on a fresh headless
// screen, with a profile of the test's own and a script of steps that act
// each time the program waits for input. After the last step the window is
// closed with the desktop's close button (a save prompt answered No).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditorState.h"
#include "headless/Headless.h"
#include "win/win.h"

class EditorTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the profile file the program reads (win.ini text).
    void WriteProfile(const std::string &text);
    std::string ReadProfile() const;
    // Runs the program through the steps; returns WinMain's result. The
    // steps run with the program idle, after every pending message and paint.
    int RunEditor(std::vector<std::function<void()>> steps);
    // Makes the main window's client area exactly this size (a resize of
    // the desktop window).
    static void ResizeClientTo(int width, int height);
    // The document's lines, read from the line list.
    static std::vector<std::string> DocumentLines();
    // The colour of the screen pixel at a client-area point of a window.
    static uint32_t ClientPixel(HWND window, int x, int y);

    std::string configHome_;
    std::string commandLine_;  // what WinMain is given, as main passes it
    bool checkLeaks_ = true;
};
