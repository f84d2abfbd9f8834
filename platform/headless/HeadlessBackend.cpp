// SPDX-License-Identifier: MIT
#include "headless/HeadlessBackend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/System.h"
#include "core/message/MessageLoop.h"
#include "headless/Png.h"
#include "win/win.h"

namespace win {
namespace {

// Idle calls in a row that bring nothing before the program is told to end.
const int kStallLimit = 50;

bool SomethingToDo() {
    MSG m;
    return FetchMessage(&m, 0, 0, 0, false);
}

// Rows a few pixels longer than the screen's, as a surface's pitch may be.
const int kPadding = 3;

}  // namespace

void HeadlessBackend::openScreen(int preferredWidth, int preferredHeight, int *width, int *height) {
    if (width_ <= 0 || height_ <= 0) {
        width_ = preferredWidth;
        height_ = preferredHeight;
    }
    *width = width_;
    *height = height_;
}

void HeadlessBackend::lendFrameMemory(bool on) {
    lending_ = on;
    display_ = Framebuffer();  // the memory lent goes at the next request, as a desktop's does
}

bool HeadlessBackend::keepsFrameMemory(int width, int height) {
    return lending_ && !memoryLost_ && memory_.width() == width + kPadding &&
           memory_.height() == height;
}

bool HeadlessBackend::frameMemory(int width, int height, Framebuffer *view, bool *fresh) {
    if (!lending_ || memoryLost_) {
        memoryLost_ = false;
        memory_ = Framebuffer();
        return false;
    }
    const uint32_t kJunk = 0xFF00FF;
    *fresh = memory_.width() != width + kPadding || memory_.height() != height;
    if (*fresh) {
        memory_ = Framebuffer(width + kPadding, height, kJunk);
        showWhole_ = true;  // as a new window surface is shown whole
    }
    *view = Framebuffer::View(memory_.row(0), width, height, memory_.stride());
    return true;
}

void HeadlessBackend::present(const Framebuffer &screen, const std::vector<PixelRect> &changed) {
    ++presents_;
    if (recording_) changes_.insert(changes_.end(), changed.begin(), changed.end());
    if (lending_) {
        // A display of another size starts black, as a new window does.
        if (display_.width() != screen.width() || display_.height() != screen.height())
            display_ = Framebuffer(screen.width(), screen.height());
        if (std::exchange(showWhole_, false))
            display_.blit(screen, screen.bounds(), 0, 0);
        else
            for (const PixelRect &r : changed) display_.blit(screen, r, r.left, r.top);
    }
    if (dumpDir_.empty()) return;
    char name[64];
    std::snprintf(name, sizeof name, "/frame-%05d.png", presents_);
    SavePng(screen, dumpDir_ + name);
}

void HeadlessBackend::waitForInput(int) {
    if (stalled_) {
        PostQuitMessage(0);
        return;
    }
    if (idle_) idle_();
    if (SomethingToDo()) {
        idleWithoutProgress_ = 0;
        return;
    }
    if (!idle_ || ++idleWithoutProgress_ >= kStallLimit) {
        // The program waits for input and the test has none left to give:
        // end the loop instead of waiting for ever.
        stalled_ = true;
        PostQuitMessage(0);
    }
}

void HeadlessBackend::pollInput() {
    if (poll_) poll_();
}

void HeadlessBackend::wake() {
    std::lock_guard<std::mutex> hold(wakeLock_);
    woken_ = true;
    wakeSignal_.notify_all();
}

bool HeadlessBackend::blockUntilWoken(int timeoutMs) {
    std::unique_lock<std::mutex> hold(wakeLock_);
    const bool woken =
        wakeSignal_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return woken_; });
    woken_ = false;
    return woken;
}

std::unique_ptr<Backend> CreateHeadlessBackend() {
    int w = 0, h = 0;
    if (const char *size = std::getenv("TAMSA_HEADLESS_SIZE")) std::sscanf(size, "%dx%d", &w, &h);
    return std::make_unique<HeadlessBackend>(w, h);
}

}  // namespace win
