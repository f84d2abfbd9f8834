#include "core/screen/Screen.h"

#include "core/System.h"
#include "core/draw/Chrome.h"
#include "core/window/NonClientPainter.h"
#include "win/constants.h"

namespace win {

void Screen::resize(int width, int height) {
    frame_.resize(width, height);
    dirty_ = true;
}

const Framebuffer &Screen::compose() {
    System &sys = Sys();
    WindowManager &wm = sys.windows;
    for (HWND h : wm.allWindows()) {
        Window &w = wm.get(h);
        if (w.nonClientDirty && wm.isShowing(h)) {
            PaintNonClient(w);
            w.nonClientDirty = false;
        }
    }
    frame_.fill(frame_.bounds(), ChromePixel(COLOR_APPWORKSPACE));
    const Caret &caret = sys.caret;
    bool showCaret = caret.shown() && caret.blinkOn() && wm.isShowing(caret.owner());
    HWND caretTop = showCaret ? wm.topLevelOf(caret.owner()) : 0;
    for (HWND h : wm.topLevels()) {
        const Window &w = wm.get(h);
        if (!w.visible) continue;
        frame_.blit(*w.surface, w.surface->bounds(), w.rect.left, w.rect.top);
        // The caret is inverted over its own window, beneath any window above.
        if (h != caretTop) continue;
        const Window &owner = wm.get(caret.owner());
        int cx, cy;
        wm.clientScreenOrigin(owner, &cx, &cy);
        PixelRect r{cx + caret.x(), cy + caret.y(), cx + caret.x() + caret.width(),
                    cy + caret.y() + caret.height()};
        frame_.invert(r.intersect(wm.clientRect(owner).offset(cx, cy)));
    }
    dirty_ = false;
    return frame_;
}

void Screen::presentIfDirty() {
    if (!dirty_ || !Sys().hasBackend()) return;
    Sys().backend().present(compose());
}

}  // namespace win
