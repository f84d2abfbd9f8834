// SPDX-License-Identifier: MIT
#include "support/EditorHarness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/RunProgram.h"
#include "core/System.h"
#include "text/LineList.h"
#include "win/testing/memory.h"

// Gives each test a zeroed editor state, a temporary profile directory and a headless screen, then
// drives the program through scripted steps. SetUp comes first, since it points XDG_CONFIG_HOME at
// the directory that WriteProfile fills, and a profile must be written before RunEditor to be seen
// at startup. ResizeClientTo, DocumentLines and ClientPixel work on the running program's window
// or document, so they belong inside steps.
void EditorTest::SetUp() {
    MemoryTestReset();
    MemoryTestSetChecking(true);
    std::memset(&editor, 0, sizeof editor);
    char pattern[] = "/tmp/tamsa-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    configHome_ = pattern;
    setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
    // Recovery copies go beside the profile, never into the user's own state.
    setenv("XDG_STATE_HOME", (configHome_ + "/state").c_str(), 1);
    headless::Start(640 + 17, 420);
}

void EditorTest::TearDown() {
    std::string command = "rm -rf '" + configHome_ + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << configHome_;
    MemoryTestSetChecking(false);
}

void EditorTest::WriteProfile(const std::string &text) {
    std::string dir = configHome_ + "/tamsa-edit";
    std::string command = "mkdir -p '" + dir + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ofstream(dir + "/win.ini") << text;
}

std::string EditorTest::ReadProfile() const {
    std::ifstream in(configHome_ + "/tamsa-edit/win.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int EditorTest::RunEditor(std::vector<std::function<void()>> steps) {
    steps.push_back([] { headless::CloseButton(); });
    // Closing a modified document asks whether to save it first: No.
    steps.push_back([] { headless::Press('N', 'n'); });
    headless::Script(std::move(steps));
    // Counted before the program starts, so blocks the test itself already holds are not taken for
    // leaks.
    size_t before = MemoryTestLiveBlocks();
    int result = win::RunProgram(commandLine_.data());
    EXPECT_FALSE(headless::Stalled()) << "the program was still waiting when the script ended";
    EXPECT_FALSE(IsWindow(editor.frame.mainWindow)) << "the main window outlived the program";
    if (checkLeaks_) {
        EXPECT_EQ(MemoryTestLiveBlocks(), before) << "memory blocks left at exit";
    }
    return result;
}

void EditorTest::ResizeClientTo(int width, int height) {
    RECT client;
    GetClientRect(editor.frame.mainWindow, &client);
    const win::Framebuffer &screen = headless::Screen();
    // What the screen has beyond the client area is taken as constant: with a screen 657 wide and
    // a client 640 wide, asking for 800 resizes the screen to 817.
    int extraW = screen.width() - client.right, extraH = screen.height() - client.bottom;
    headless::Resize(width + extraW, height + extraH);
}

std::vector<std::string> EditorTest::DocumentLines() {
    std::vector<std::string> lines;
    HANDLE node = editor.document.headNode;
    for (;;) {
        HANDLE next = NodeAfter(node);
        // Reading starts after the head node and stops before the tail, so neither end is ever
        // read as a line.
        if (next == editor.document.tailNode || next == 0) break;
        char *text = LockLineText(next);
        // The text is copied while the line is still locked, as the pointer must not be used after
        // the unlock.
        lines.emplace_back(text);
        UnlockLineText(next);
        node = next;
    }
    return lines;
}

uint32_t EditorTest::ClientPixel(HWND window, int x, int y) {
    int cx, cy;
    win::WindowManager &wm = win::Sys().windows;
    wm.clientScreenOrigin(wm.get(window), &cx, &cy);
    return headless::Pixel(cx + x, cy + y);
}
