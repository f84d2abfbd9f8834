// SPDX-License-Identifier: MIT
#include "core/screen/Screen.h"

#include <algorithm>

#include "core/System.h"
#include "core/draw/Chrome.h"
#include "core/window/NonClientPainter.h"
#include "win/constants.h"

namespace win {

void Screen::resize(int width, int height) {
    width_ = width;
    height_ = height;
    full_ = true;
}

void Screen::chooseFrame() {
    System &sys = Sys();
    // What was lent before, to tell other memory from the same.
    const uint32_t *pixels = inLent_ ? lent_.row(0) : nullptr;
    const int stride = lent_.stride(), width = lent_.width(), height = lent_.height();
    bool fresh = false;
    if (sys.hasBackend() && sys.backend().frameMemory(width_, height_, &lent_, &fresh)) {
        if (fresh || lent_.row(0) != pixels || lent_.stride() != stride || lent_.width() != width ||
            lent_.height() != height)
            full_ = true;
        inLent_ = true;
        if (own_.width() != 0) own_ = Framebuffer();  // no second frame beside the backend's
        return;
    }
    if (inLent_ || own_.width() != width_ || own_.height() != height_) {
        own_ = Framebuffer(width_, height_);
        full_ = true;
        inLent_ = false;
        lent_ = Framebuffer();
    }
}

void Screen::markSurfaceDirty(HWND topLevel, const PixelRect &surfaceRect) {
    const Window *top = Sys().windows.find(topLevel);
    if (!top || surfaceRect.empty()) return;
    addDirty(surfaceRect.offset(top->rect.left, top->rect.top));
}

void Screen::AddRect(std::vector<PixelRect> &list, const PixelRect &r) {
    if (r.empty()) return;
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
        if (!wm.isShowing(h)) continue;
        if (w.nonClientDirty)
            PaintNonClient(w);
        else if (w.verticalBarDirty)
            PaintVerticalBar(w);
        w.nonClientDirty = w.verticalBarDirty = false;
    }
}

const Framebuffer &Screen::compose() {
    paintPendingNonClient();
    chooseFrame();
    PixelRect caret = caretOnScreen();
    if (full_) {
        composeRegion(bounds(), caret);
        unpresented_.assign(1, bounds());
    } else {
        addDirty(caretDrawn_);
        addDirty(caret);
        for (const PixelRect &r : dirty_) {
            const PixelRect region = r.intersect(bounds());
            composeRegion(region, caret);
            AddRect(unpresented_, region);
        }
    }
    full_ = caretDirty_ = false;
    dirty_.clear();
    caretDrawn_ = caret;
    return inLent_ ? lent_ : own_;
}

void Screen::composeRegion(const PixelRect &region, const PixelRect &caret) {
    if (region.empty()) return;
    WindowManager &wm = Sys().windows;
    Framebuffer &frame = inLent_ ? lent_ : own_;
    const std::vector<HWND> &tops = wm.topLevels();
    // The desktop shows only where no window covers the region.
    const bool covered = std::any_of(tops.begin(), tops.end(), [&](HWND h) {
        const Window &w = wm.get(h);
        return w.visible && region.intersect(w.rect) == region;
    });
    if (!covered) frame.fill(region, ChromePixel(COLOR_APPWORKSPACE));
    HWND caretTop = caret.empty() ? 0 : wm.topLevelOf(Sys().caret.owner());
    for (HWND h : tops) {
        const Window &w = wm.get(h);
        if (!w.visible) continue;
        PixelRect part = region.intersect(w.rect);
        if (part.empty()) continue;
        frame.blit(*w.surface, part.offset(-w.rect.left, -w.rect.top), part.left, part.top);
        // The caret is inverted over its own window, beneath any window above.
        if (h == caretTop) frame.invert(caret.intersect(region));
    }
    frame.invert(flash_.intersect(region));
}

void Screen::presentIfDirty() {
    if (!Sys().hasBackend()) return;
    paintPendingNonClient();
    if (!dirty() && unpresented_.empty()) return;
    const Framebuffer &frame = compose();
    if (unpresented_.empty()) return;  // marked, but nothing on the screen changed
    Sys().backend().present(frame, unpresented_);
    unpresented_.clear();
}

}  // namespace win
