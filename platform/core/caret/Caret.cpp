// SPDX-License-Identifier: MIT
#include "core/caret/Caret.h"

namespace win {

// Tracks the caret with times passed in by the caller. create() sets the hide count to 1, so one
// show() reveals it, while two hide() calls need two. Moving restarts the blink that tick()
// advances.
void Caret::create(HWND owner, int width, int height, uint32_t now) {
    owner_ = owner;
    width_ = width;
    height_ = height;
    hideCount_ = 1;
    phaseOn_ = true;
    phaseStart_ = now;
    ++generation_;
}

void Caret::destroy() {
    owner_ = 0;
    hideCount_ = 0;
    ++generation_;
}

void Caret::show(HWND window) {
    if (!exists() || window != owner_) return;
    if (hideCount_ > 0) --hideCount_;
}

void Caret::hide(HWND window) {
    if (!exists() || window != owner_) return;
    ++hideCount_;
}

void Caret::setPosition(int x, int y, uint32_t now) {
    x_ = x;
    y_ = y;
    // A caret that moves is shown at once, so the user sees where it went.
    phaseOn_ = true;
    phaseStart_ = now;
}

bool Caret::tick(uint32_t now) {
    if (!shown()) return false;
    if (now - phaseStart_ < blinkMs_) return false;
    // With a 500 ms blink and 1300 elapsed, phases is 2: the start moves 1000, keeping the 300
    // left over, and the phase stays as it was.
    uint32_t phases = (now - phaseStart_) / blinkMs_;
    phaseStart_ += phases * blinkMs_;
    if (phases % 2) phaseOn_ = !phaseOn_;
    return phases % 2 != 0;
}

int Caret::msUntilToggle(uint32_t now) const {
    if (!shown()) return -1;
    uint32_t elapsed = now - phaseStart_;
    return elapsed >= blinkMs_ ? 0 : static_cast<int>(blinkMs_ - elapsed);
}

}  // namespace win
