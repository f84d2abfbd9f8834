// SPDX-License-Identifier: MIT
// The headless backend: a screen of a size the test chooses, a virtual
// clock, and the test's own hand whenever the program waits for input.
// By default the screen composes into its own memory, which tests look at;
// a test may have the backend lend memory of its own instead, as the
// desktop backend lends its window surface, and keep a display that only
// the rectangles each present names reach.
#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/backend/Backend.h"

namespace win {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height) : width_(width), height_(height) {}
    const char *name() const override { return "headless"; }
    void openScreen(int preferredWidth, int preferredHeight, int *width, int *height) override;
    void setTitle(const std::string &ansiTitle) override { titles_.push_back(ansiTitle); }
    bool frameMemory(int width, int height, Framebuffer *view, bool *fresh) override;
    bool keepsFrameMemory(int width, int height) override;
    void present(const Framebuffer &screen, const std::vector<PixelRect> &changed) override;
    void waitForInput(int timeoutMs) override;
    void pollInput() override;
    uint32_t now() override { return clock_; }
    void beep() override { ++beeps_; }
    void setCursor(CursorShape shape) override { cursor_ = shape; }
    void wake() override;

    // For the test driver.
    void setIdleHandler(std::function<void()> handler) { idle_ = std::move(handler); }
    void setPollHandler(std::function<void()> handler) { poll_ = std::move(handler); }
    void advanceClock(uint32_t ms) { clock_ += ms; }
    void setDumpDirectory(const std::string &dir) { dumpDir_ = dir; }
    bool stalled() const { return stalled_; }
    const std::vector<std::string> &titles() const { return titles_; }
    CursorShape cursor() const { return cursor_; }
    int presents() const { return presents_; }
    // Keeps the changed rectangles of every present from now on (or stops).
    void recordChanges(bool on) {
        recording_ = on;
        changes_.clear();
    }
    // The rectangles recorded since the last call.
    std::vector<PixelRect> takeChanges() { return std::exchange(changes_, {}); }
    int beeps() const { return beeps_; }
    // Lends memory for the frame from now on (or stops), in rows wider than
    // the screen; memory of a new size is new and holds junk. Presents then
    // reach display() only through the rectangles they name, except the
    // first from new memory, which shows all of it.
    void lendFrameMemory(bool on);
    // The next request for memory finds none, as when a window has lost
    // its surface; the one after is given new memory.
    void loseFrameMemory() { memoryLost_ = true; }
    const Framebuffer &display() const { return display_; }
    // Blocks, as a desktop's wait does, until wake() is called (or the time
    // is up); false when the time ran out. For a handler that stands for
    // the program waiting idle.
    bool blockUntilWoken(int timeoutMs);

private:
    int width_, height_;
    uint32_t clock_ = 1000;
    std::function<void()> idle_, poll_;
    std::vector<std::string> titles_;
    CursorShape cursor_ = CursorShape::Arrow;
    int presents_ = 0, beeps_ = 0;
    int idleWithoutProgress_ = 0;
    bool stalled_ = false;
    std::string dumpDir_;
    bool recording_ = false;
    std::vector<PixelRect> changes_;
    bool lending_ = false, memoryLost_ = false;
    bool showWhole_ = false;  // new memory was lent since the last present
    Framebuffer memory_;  // lent in views narrower than its rows
    Framebuffer display_;
    std::mutex wakeLock_;
    std::condition_variable wakeSignal_;
    bool woken_ = false;
};

std::unique_ptr<Backend> CreateHeadlessBackend();

}  // namespace win
