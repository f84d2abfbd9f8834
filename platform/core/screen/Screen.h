// The screen: the top-level windows' surfaces composed in stacking order
// over the desktop, with the caret inverted on top, handed to the backend
// once per pass of the loop when something changed, with the rectangles
// that changed since the frame it was handed before. Only what changed is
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
    // What changed since the last present (composed already or not).
    const std::vector<PixelRect> &unpresented() const { return unpresented_; }
    // Paints the non-client areas marked for it; their pixels mark themselves.
    void paintPendingNonClient();
    void presentIfDirty();

private:
    // Adds r to a short list of rectangles, merging it into one it meets
    // or that it enlarges less than its own area.
    static void AddRect(std::vector<PixelRect> &list, const PixelRect &r);
    PixelRect caretOnScreen() const;
    void addDirty(const PixelRect &r) { AddRect(dirty_, r); }
    void composeRegion(const PixelRect &region, const PixelRect &caret);
    Framebuffer frame_;
    bool full_ = true;
    bool caretDirty_ = false;
    // Screen rectangles to compose again: a few apart, so that a changed row
    // and the position display do not make one rectangle spanning both.
    std::vector<PixelRect> dirty_;
    // Screen rectangles composed since the last present, for the backend.
    std::vector<PixelRect> unpresented_;
    PixelRect caretDrawn_;  // where the frame shows the caret inverted
};

}  // namespace win
