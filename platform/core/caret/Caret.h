// SPDX-License-Identifier: MIT
// The one caret of the system: owner, shape, position in the owner's
// client coordinates, hide count and blink phase. It is drawn by inverting
// the screen when the frame is composed, so it never marks a surface.
#pragma once
#include <cstdint>

#include "win/types.h"

namespace win {

class Caret {
public:
    void create(HWND owner, int width, int height, uint32_t now);  // hidden until ShowCaret
    void destroy();
    void show(HWND window);
    void hide(HWND window);
    void setPosition(int x, int y, uint32_t now);
    void setBlinkTime(uint32_t ms) { blinkMs_ = ms ? ms : 1; }
    uint32_t blinkTime() const { return blinkMs_; }
    // Advances the blink; true when the phase changed.
    bool tick(uint32_t now);
    int msUntilToggle(uint32_t now) const;  // -1 while no caret is shown

    bool exists() const { return owner_ != 0; }
    HWND owner() const { return owner_; }
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int hideCount() const { return hideCount_; }
    bool shown() const { return exists() && hideCount_ == 0; }
    bool blinkOn() const { return phaseOn_; }
    uint32_t generation() const { return generation_; }
    void offset(int dx, int dy) {
        x_ += dx;
        y_ += dy;
    }

private:
    HWND owner_ = 0;
    int width_ = 0, height_ = 0, x_ = 0, y_ = 0;
    int hideCount_ = 0;
    uint32_t blinkMs_ = 500;
    bool phaseOn_ = true;
    uint32_t phaseStart_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace win
