// SPDX-License-Identifier: MIT
#include "core/screen/Screen.h"

#include <algorithm>

#include "core/System.h"
#include "core/draw/Chrome.h"
#include "core/window/NonClientPainter.h"
#include "core/window/WindowOps.h"
#include "win/constants.h"

namespace win {

// Composes the visible top-level windows, the caret and the flash into one frame and hands the
// changed rectangles to the backend. presentIfDirty drives it: compose paints pending non-client
// areas, takes the last inversions off, picks the frame's memory, moves windows in or out of it,
// composes what is marked and inverts the overlays again. The order matters because inverting is
// its own undo and must hit the same pixels in the same memory. Marks gather in dirty_ until a
// compose, and composed rectangles in unpresented_ until a present.
void Screen::resize(int width, int height) {
    width_ = width;
    height_ = height;
    full_ = true;
    presentedOnce_ = false;
}

void Screen::forget() {
    stopFlash();
    overlaysIn_ = false;
    // Dropped without liftOverlays, which would write into the frame; the lent memory may be gone
    // by now.
    inverted_.clear();
    caretDrawn_ = {};
    inLent_ = false;
    lent_ = Framebuffer();
    full_ = true;
}

void Screen::chooseFrame() {
    System &sys = Sys();
    Backend *backend = sys.hasBackend() ? &sys.backend() : nullptr;
    // The memory lent before may go when it is asked for again.
    const bool kept = inLent_ && backend && backend->keepsFrameMemory(width_, height_);
    // The pixels must be copied out before frameMemory is called below, while the views still
    // point at valid memory.
    if (inLent_ && !kept) takeWindowsOut();
    Framebuffer view;
    bool fresh = false;
    if (backend && backend->frameMemory(width_, height_, &view, &fresh)) {
        // The same start, stride and size, and not fresh, mean that the memory still holds the
        // last frame, so the views in it and a partial compose stay valid. Anything else composes
        // the whole screen.
        const bool same = inLent_ && !fresh && view.row(0) == lent_.row(0) &&
                          view.stride() == lent_.stride() && view.width() == lent_.width() &&
                          view.height() == lent_.height();
        if (!same) {
            full_ = true;
            if (inLent_)
                dropWindowsInFrame();  // none, unless the memory went although it was to stay
            else
                takeWindowsOut();
        }
        lent_ = std::move(view);
        inLent_ = true;
        // No window views own_ any more: takeWindowsOut ran when the frame moved to lent memory.
        if (own_.width() != 0) own_ = Framebuffer();  // no second frame beside the backend's
        return;
    }
    // An own frame of the right size is kept with its pixels, so only marked rectangles need
    // composing.
    if (inLent_ || own_.width() != width_ || own_.height() != height_) {
        takeWindowsOut();  // the memory they are in is still there
        own_ = Framebuffer(width_, height_);
        full_ = true;
        inLent_ = false;
        lent_ = Framebuffer();
    }
}

namespace {

// The window's surface from its view of the frame back into memory of its
// own, with the pixels the view shows, or blank when the memory viewed may
// be gone.
void TakeOut(Window &w, bool withPixels = true) {
    Framebuffer &kept = w.surfaceKept;
    // surfaceKept is the buffer the window drew into before placeWindows moved it into the frame.
    // It is used again while its size fits, so leaving the frame then costs a copy but no
    // allocation.
    if (kept.width() != w.surface->width() || kept.height() != w.surface->height())
        kept = Framebuffer(w.surface->width(), w.surface->height());
    if (withPixels) kept.blit(*w.surface, w.surface->bounds(), 0, 0);
    *w.surface = std::move(kept);
}

}  // namespace

void Screen::takeWindowsOut() {
    // Must come first: the copies are read from the frame, and an inverted caret or flash would be
    // kept as if the window had drawn it.
    liftOverlays();
    WindowManager &wm = Sys().windows;
    for (HWND h : wm.topLevels()) {
        Window &w = wm.get(h);
        if (w.surface && w.surface->isView()) TakeOut(w);
    }
}

void Screen::dropWindowsInFrame() {
    WindowManager &wm = Sys().windows;
    for (HWND h : wm.topLevels()) {
        Window &w = wm.get(h);
        if (!w.surface || !w.surface->isView()) continue;
        // Nothing is read through the view, since its memory may be gone; the invalidation makes
        // the window paint itself again.
        TakeOut(w, false);
        InvalidateTree(w, true);
    }
    // Forgotten, not lifted: inverting these rectangles now would spoil pixels of the new memory
    // that were never inverted.
    overlaysIn_ = false;
    inverted_.clear();
}

void Screen::placeWindows() {
    WindowManager &wm = Sys().windows;
    Framebuffer &frame = this->frame();
    const std::vector<HWND> &tops = wm.topLevels();
    // Where each window's surface would start in the frame; null where it
    // cannot stand there: hidden, not wholly on the screen, or overlapped.
    auto place = [&](const Window &w) -> uint32_t * {
        const PixelRect &r = w.rect;
        if (!w.visible || !w.surface || r.empty() || r.intersect(bounds()) != r ||
            w.surface->width() != r.width() || w.surface->height() != r.height())
            return nullptr;
        // An overlap rules out both windows, the lower and the upper. In the frame, the lower one
        // would draw over the upper, and the upper one would destroy pixels of the lower that
        // exist nowhere else.
        for (HWND other : tops)
            if (other != w.handle && wm.get(other).visible &&
                !wm.get(other).rect.intersect(r).empty())
                return nullptr;
        return frame.row(r.top) + r.left;
    };
    // Out first, so that no window is put where another still keeps its pixels.
    for (HWND h : tops) {
        Window &w = wm.get(h);
        if (!w.surface || !w.surface->isView()) continue;
        // The start address tells whether a window moved: a view that begins elsewhere is taken
        // out here and may be placed again by the loop below.
        if (w.surface->row(0) == place(w) && w.surface->stride() == frame.stride()) continue;
        liftOverlays();
        TakeOut(w);
    }
    for (HWND h : tops) {
        Window &w = wm.get(h);
        uint32_t *at = place(w);
        if (!at || w.surface->isView()) continue;
        // The frame gets the pixels before the surface becomes a view; the old buffer then waits
        // in surfaceKept for TakeOut.
        frame.blit(*w.surface, w.surface->bounds(), w.rect.left, w.rect.top);
        w.surfaceKept = std::move(*w.surface);
        *w.surface = Framebuffer::View(at, w.rect.width(), w.rect.height(), frame.stride());
        // composeRegion does not copy windows that are in the frame, so in a partial compose this
        // mark is what brings the rectangle to the backend.
        addDirty(w.rect);
    }
}

void Screen::liftOverlays() {
    if (!overlaysIn_) return;
    overlaysIn_ = false;
    // A pixel under both the caret and the flash was inverted twice and is inverted twice again
    // here, so the order of the rectangles does not matter.
    for (const PixelRect &r : inverted_) {
        frame().invert(r);
        addDirty(r);
    }
    inverted_.clear();
}

Framebuffer &Screen::surface(Window &top) {
    // Overlays are drawn into the frame only, so a window with its own surface never holds them.
    // The lifted rectangles are marked, and the next compose inverts them again where still due.
    if (top.surface->isView()) liftOverlays();
    return *top.surface;
}

void Screen::markSurfaceDirty(HWND topLevel, const PixelRect &surfaceRect) {
    const Window *top = Sys().windows.find(topLevel);
    if (!top || surfaceRect.empty()) return;
    // From surface to screen coordinates: {0, 0, 10, 10} in a window at (100, 50) marks {100, 50,
    // 110, 60}.
    addDirty(surfaceRect.offset(top->rect.left, top->rect.top));
}

void Screen::AddRect(std::vector<PixelRect> &list, const PixelRect &r) {
    if (r.empty()) return;
    // Merges when the union is no larger than both areas together. {0, 0, 10, 10} and {10, 0, 20,
    // 10} join, as 200 <= 100 + 100; {0, 0, 10, 10} and {100, 0, 110, 10} stay apart, as 1100 >
    // 200.
    for (PixelRect &d : list)
        if (!d.intersect(r).empty() || d.unite(r).width() * d.unite(r).height() <=
                                           d.width() * d.height() + r.width() * r.height()) {
            d = d.unite(r);
            return;
        }
    const size_t kMostRectangles = 8;
    if (list.size() < kMostRectangles) {
        list.push_back(r);
        return;
    }
    // With the list full, everything folds into one bounding rectangle, which keeps the number of
    // regions to compose small at the cost of more pixels.
    for (size_t i = 1; i < list.size(); ++i) list[0] = list[0].unite(list[i]);
    list.resize(1);
    list[0] = list[0].unite(r);
}

void Screen::flash(const PixelRect &r, uint32_t until) {
    addDirty(flash_);
    flash_ = r.intersect(bounds());
    flashEnd_ = until;
    addDirty(flash_);
}

void Screen::tickFlash(uint32_t now) {
    // The unsigned difference read as signed survives a wrap of the clock: at 0xFFFFFFF0 with the
    // end at 0x10, 32 are left.
    if (flash_.empty() || static_cast<int32_t>(flashEnd_ - now) > 0) return;
    addDirty(flash_);
    flash_ = {};
}

int Screen::msUntilFlashEnds(uint32_t now) const {
    if (flash_.empty()) return -1;
    const int32_t left = static_cast<int32_t>(flashEnd_ - now);
    return left > 0 ? left : 0;
}

PixelRect Screen::caretOnScreen() const {
    System &sys = Sys();
    WindowManager &wm = sys.windows;
    const Caret &caret = sys.caret;
    if (!caret.shown() || !caret.blinkOn() || !wm.isShowing(caret.owner())) return {};
    const Window &owner = wm.get(caret.owner());
    int cx, cy;
    wm.clientScreenOrigin(owner, &cx, &cy);
    PixelRect r{cx + caret.x(), cy + caret.y(), cx + caret.x() + caret.width(),
                cy + caret.y() + caret.height()};
    // The caret stays inside its window's client area.
    return r.intersect(wm.clientRect(owner).offset(cx, cy));
}

void Screen::paintPendingNonClient() {
    WindowManager &wm = Sys().windows;
    for (HWND h : wm.allWindows()) {
        Window &w = wm.get(h);
        // A window that is not showing keeps its flags, so it is painted once it shows.
        if (!wm.isShowing(h)) continue;
        if (w.nonClientDirty)
            PaintNonClient(w);
        else if (w.verticalBarDirty)
            PaintVerticalBar(w);
        w.nonClientDirty = w.verticalBarDirty = false;
    }
}

namespace {

// Calls fn for each piece of r outside every rectangle of `holes`.
template <class Fn>
void ForEachPieceOutside(const PixelRect &r, const PixelRect *holes, size_t count, const Fn &fn) {
    if (r.empty()) return;
    if (count == 0) return fn(r);
    const PixelRect &hole = holes[0];
    const PixelRect inside = r.intersect(hole);
    if (inside.empty()) return ForEachPieceOutside(r, holes + 1, count - 1, fn);
    // The pieces do not overlap, which invertOverlays relies on, as a pixel inverted twice would
    // look untouched. {0, 0, 10, 10} around the hole {2, 3, 5, 6} gives {0, 0, 10, 3}, {0, 6, 10,
    // 10}, {0, 3, 2, 6} and {5, 3, 10, 6}; each is then cut by the remaining holes.
    const PixelRect pieces[] = {{r.left, r.top, r.right, inside.top},
                                {r.left, inside.bottom, r.right, r.bottom},
                                {r.left, inside.top, inside.left, inside.bottom},
                                {inside.right, inside.top, r.right, inside.bottom}};
    for (const PixelRect &piece : pieces) ForEachPieceOutside(piece, holes + 1, count - 1, fn);
}

}  // namespace

const Framebuffer &Screen::compose() {
    paintPendingNonClient();
    liftOverlays();
    chooseFrame();
    placeWindows();
    PixelRect caret = caretOnScreen();
    if (full_) {
        composeRegion(bounds());
        unpresented_.assign(1, bounds());
    } else {
        // The backend needs both places: where the caret was and where it is now. Empty rectangles
        // are ignored.
        addDirty(caretDrawn_);
        addDirty(caret);
        for (const PixelRect &r : dirty_) {
            const PixelRect region = r.intersect(bounds());
            composeRegion(region);
            AddRect(unpresented_, region);
        }
    }
    invertOverlays(caret);
    full_ = caretDirty_ = false;
    dirty_.clear();
    caretDrawn_ = caret;
    return frame();
}

void Screen::composeRegion(const PixelRect &region) {
    if (region.empty()) return;
    WindowManager &wm = Sys().windows;
    Framebuffer &frame = this->frame();
    const std::vector<HWND> &tops = wm.topLevels();
    // The desktop shows only where no window covers the region; a window
    // drawn in the frame is there already.
    const bool covered = std::any_of(tops.begin(), tops.end(), [&](HWND h) {
        const Window &w = wm.get(h);
        return w.visible && region.intersect(w.rect) == region;
    });
    // Covered means by a single window. Where several windows cover the region only together, the
    // desktop is filled first and then drawn over.
    if (!covered) {
        std::vector<PixelRect> &inFrame = scratch_;
        inFrame.clear();
        for (HWND h : tops) {
            const Window &w = wm.get(h);
            // These become holes in the fill, which would otherwise erase the only current copy of
            // their pixels.
            if (w.visible && w.surface->isView()) inFrame.push_back(w.rect);
        }
        const uint32_t desktop = ChromePixel(COLOR_APPWORKSPACE);
        ForEachPieceOutside(region, inFrame.data(), inFrame.size(),
                            [&](const PixelRect &piece) { frame.fill(piece, desktop); });
    }
    // tops runs from the bottom window to the top one, so later copies land over earlier ones.
    for (HWND h : tops) {
        const Window &w = wm.get(h);
        if (!w.visible || w.surface->isView()) continue;
        PixelRect part = region.intersect(w.rect);
        if (part.empty()) continue;
        frame.blit(*w.surface, part.offset(-w.rect.left, -w.rect.top), part.left, part.top);
    }
}

// The caret over its own window, beneath any window above it, and the
// flash over everything, each inverted once: every pixel of them was
// composed afresh or had its inversion taken off.
void Screen::invertOverlays(const PixelRect &caret) {
    WindowManager &wm = Sys().windows;
    Framebuffer &frame = this->frame();
    inverted_.clear();
    if (!caret.empty()) {
        const std::vector<HWND> &tops = wm.topLevels();
        const HWND caretTop = wm.topLevelOf(Sys().caret.owner());
        auto above = std::find(tops.begin(), tops.end(), caretTop);
        std::vector<PixelRect> &covering = scratch_;
        covering.clear();
        for (auto it = above == tops.end() ? above : above + 1; it != tops.end(); ++it) {
            const Window &w = wm.get(*it);
            if (w.visible) covering.push_back(w.rect);
        }
        ForEachPieceOutside(caret, covering.data(), covering.size(),
                            [&](const PixelRect &piece) { inverted_.push_back(piece); });
    }
    // Clipped again, because the screen may have been resized since the flash was set.
    const PixelRect flash = flash_.intersect(bounds());
    if (!flash.empty()) inverted_.push_back(flash);
    for (const PixelRect &r : inverted_) frame.invert(r);
    overlaysIn_ = !inverted_.empty();
}

void Screen::presentIfDirty() {
    if (!Sys().hasBackend()) return;
    // Runs ahead of the dirty() test so that what it paints is counted; the call inside compose
    // then finds the flags cleared.
    paintPendingNonClient();
    // A compose called on its own leaves its rectangles in unpresented_, so they are sent even
    // when nothing new is marked.
    if (!dirty() && unpresented_.empty()) return;
    const Framebuffer &frame = compose();
    if (unpresented_.empty()) return;  // marked, but nothing on the screen changed
    Sys().backend().present(frame, unpresented_);
    unpresented_.clear();
    presentedOnce_ = true;
}

}  // namespace win
