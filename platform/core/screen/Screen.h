// The screen: the top-level windows' surfaces composed in stacking order
// over the desktop, with the caret inverted on top, handed to the backend
// once per pass of the loop when something changed.
#pragma once
#include "core/gdi/Framebuffer.h"

namespace win {

class Screen {
public:
    void resize(int width, int height);
    int width() const { return frame_.width(); }
    int height() const { return frame_.height(); }
    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Paints what is pending outside the client areas and composes the frame.
    const Framebuffer &compose();
    void presentIfDirty();

private:
    Framebuffer frame_;
    bool dirty_ = true;
};

}  // namespace win
