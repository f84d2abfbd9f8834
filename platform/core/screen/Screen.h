// The screen: the top-level windows' surfaces composed in stacking order
// over the desktop, with the caret inverted on top, handed to the backend
// once per pass of the loop when something changed. Only what changed is
// composed again: drawing marks its rectangle, everything else (windows
// shown, moved, restacked) marks the whole screen.
#pragma once
#include <vector>

#include "core/gdi/Framebuffer.h"
#include "win/types.h"

namespace win {

class Screen {
public:
    void resize(int width, int height);
    int width() const { return frame_.width(); }
    int height() const { return frame_.height(); }
    void markDirty() { full_ = true; }
    // A rectangle of a top-level window's surface changed.
    void markSurfaceDirty(HWND topLevel, const PixelRect &surfaceRect);
    // The caret moved, changed shape or blinked.
    void markCaretDirty() { caretDirty_ = true; }
    bool dirty() const { return full_ || caretDirty_ || !dirty_.empty(); }
    // Paints what is pending outside the client areas and composes the frame.
    const Framebuffer &compose();
    // Paints the non-client areas marked for it; their pixels mark themselves.
    void paintPendingNonClient();
    void presentIfDirty();

private:
    PixelRect caretOnScreen() const;
    void addDirty(const PixelRect &r);
    void composeRegion(const PixelRect &region, const PixelRect &caret);
    Framebuffer frame_;
    bool full_ = true;
    bool caretDirty_ = false;
    // Screen rectangles to compose again: a few apart, so that a changed row
    // and the position display do not make one rectangle spanning both.
    std::vector<PixelRect> dirty_;
    PixelRect caretDrawn_;  // where the frame shows the caret inverted
};

}  // namespace win
