// SPDX-License-Identifier: MIT
// The screen: the top-level windows' surfaces composed in stacking order
// over the desktop, with the caret inverted on top, handed to the backend
// once per pass of the loop when something changed, with the rectangles
// that changed since the frame it was handed before. Only what changed is
// composed again: drawing marks its rectangle, everything else (windows
// shown, moved, restacked) marks the whole screen. The frame is composed
// straight into the backend's memory when it lends some (the desktop
// window's surface), otherwise into the screen's own.
//
// A window that no other shown window overlaps, and that lies inside the
// screen, draws in place: its surface is a view of its part of the frame,
// so composing copies nothing of it. It takes its pixels back into a
// surface of its own when another window comes over it, when it moves or
// is hidden, and before the frame's memory may go. The caret and a flash
// are inverted over such a window in the frame itself: they are taken off
// again (surface()) before anything draws in it or reads it, and before
// the next frame is composed.
#pragma once
#include <vector>

#include "core/gdi/Framebuffer.h"
#include "win/types.h"

namespace win {

struct Window;

class Screen {
public:
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    void markDirty() { full_ = true; }
    // A rectangle of a top-level window's surface changed.
    void markSurfaceDirty(HWND topLevel, const PixelRect &surfaceRect);
    // The caret moved, changed shape or blinked.
    void markCaretDirty() { caretDirty_ = true; }
    // Shows a screen rectangle inverted until the clock reaches `until`
    // (the visual bell); a flash already showing gives way to it.
    void flash(const PixelRect &r, uint32_t until);
    // Ends a flash whose time is up; milliseconds until the one showing
    // ends (-1: none).
    void tickFlash(uint32_t now);
    int msUntilFlashEnds(uint32_t now) const;
    // Forgets the flash without marking what it covered (for a reset that
    // marks the whole screen).
    void stopFlash() { flash_ = {}; }
    // For a reset, once the windows are gone: the flash, what the frame
    // showed inverted and the memory a backend lent are forgotten (that
    // backend may be gone too), and the next frame is composed whole.
    void forget();
    bool dirty() const { return full_ || caretDirty_ || !dirty_.empty(); }
    // Paints what is pending outside the client areas and composes the frame.
    const Framebuffer &compose();
    // What changed since the last present (composed already or not).
    const std::vector<PixelRect> &unpresented() const { return unpresented_; }
    // Paints the non-client areas marked for it; their pixels mark themselves.
    void paintPendingNonClient();
    void presentIfDirty();
    // A frame of the screen's size was handed to the backend.
    bool presentedOnce() const { return presentedOnce_; }
    // A top-level window's surface as the window drew it, to draw into or
    // to read: one in the frame has the caret and a flash taken off first.
    Framebuffer &surface(Window &top);

private:
    // Adds r to a short list of rectangles, merging it into one it meets
    // or that it enlarges less than its own area.
    static void AddRect(std::vector<PixelRect> &list, const PixelRect &r);
    PixelRect caretOnScreen() const;
    void addDirty(const PixelRect &r) { AddRect(dirty_, r); }
    PixelRect bounds() const { return {0, 0, width_, height_}; }
    Framebuffer &frame() { return inLent_ ? lent_ : own_; }
    // Takes the backend's memory for the frame, or the screen's own; marks
    // the whole screen when the memory does not hold the last frame.
    void chooseFrame();
    // The windows in the frame take their pixels into surfaces of their own
    // (takeWindowsOut), or, when the memory they were in may be gone, start
    // afresh and are painted again (dropWindowsInFrame).
    void takeWindowsOut();
    void dropWindowsInFrame();
    // Puts each window that stands alone in the frame, and takes out those
    // that no longer do.
    void placeWindows();
    // Inverts again what the last frame inverted (caret, flash), and marks it.
    void liftOverlays();
    void composeRegion(const PixelRect &region);
    void invertOverlays(const PixelRect &caret);
    int width_ = 0, height_ = 0;
    Framebuffer own_;    // the frame when the backend lends no memory
    Framebuffer lent_;   // a view of the backend's memory
    bool inLent_ = false;  // the last frame was composed into lent_
    bool full_ = true;
    bool caretDirty_ = false;
    // Screen rectangles to compose again: a few apart, so that a changed row
    // and the position display do not make one rectangle spanning both.
    std::vector<PixelRect> dirty_;
    // Screen rectangles composed since the last present, for the backend.
    std::vector<PixelRect> unpresented_;
    PixelRect caretDrawn_;  // where the frame shows the caret inverted
    // The rectangles the frame shows inverted (the caret's visible pieces,
    // the flash) while overlaysIn_.
    std::vector<PixelRect> inverted_;
    bool overlaysIn_ = false;
    std::vector<PixelRect> scratch_;  // the windows a piece of the frame leaves out
    bool presentedOnce_ = false;
    PixelRect flash_;       // inverted over every window while the bell flashes
    uint32_t flashEnd_ = 0;
};

}  // namespace win
