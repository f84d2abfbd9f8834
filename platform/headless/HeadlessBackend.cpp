#include "headless/HeadlessBackend.h"

#include <cstdio>
#include <cstdlib>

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

}  // namespace

void HeadlessBackend::openScreen(int preferredWidth, int preferredHeight, int *width, int *height) {
    if (width_ <= 0 || height_ <= 0) {
        width_ = preferredWidth;
        height_ = preferredHeight;
    }
    *width = width_;
    *height = height_;
}

void HeadlessBackend::present(const Framebuffer &screen, const std::vector<PixelRect> &changed) {
    ++presents_;
    if (recording_) changes_.insert(changes_.end(), changed.begin(), changed.end());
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

std::unique_ptr<Backend> CreateHeadlessBackend() {
    int w = 0, h = 0;
    if (const char *size = std::getenv("TAMSA_HEADLESS_SIZE")) std::sscanf(size, "%dx%d", &w, &h);
    return std::make_unique<HeadlessBackend>(w, h);
}

}  // namespace win
