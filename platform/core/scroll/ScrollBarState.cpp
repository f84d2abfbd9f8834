// SPDX-License-Identifier: MIT
#include "core/scroll/ScrollBarState.h"

#include <algorithm>

namespace win {

// Works out where a bar's arrows, shaft and thumb lie, and converts between pixels and positions.
// hitTest and positionForThumbOffset both measure against layout, so they agree on where the thumb
// is. During a thumb drag layout uses trackPosition, while position keeps its value until it is
// set.
ScrollGeometry ScrollBarState::layout(const PixelRect &b) const {
    ScrollGeometry g;
    if (vertical) {
        // Arrows are square until two no longer fit: a bar 16 wide and 20 high gets two of 10, an
        // empty shaft and no thumb.
        int arrow = std::min(b.width(), b.height() / 2);
        g.upArrow = {b.left, b.top, b.right, b.top + arrow};
        g.downArrow = {b.left, b.bottom - arrow, b.right, b.bottom};
        g.shaft = {b.left, b.top + arrow, b.right, b.bottom - arrow};
        int thumb = std::min(b.width(), g.shaft.height());
        if (!rangeEmpty() && g.shaft.height() >= thumb && thumb > 0) {
            int p = tracking == ScrollPart::Thumb ? trackPosition : position;
            int travel = g.shaft.height() - thumb;
            // Multiplied before dividing to keep the fraction: position 25 of 0 to 100 with a
            // travel of 168 gives offset 42. rangeEmpty() above rules out a zero divisor.
            int off =
                static_cast<int>(static_cast<long>(p - minimum) * travel / (maximum - minimum));
            g.thumb = {b.left, g.shaft.top + off, b.right, g.shaft.top + off + thumb};
        }
    } else {
        int arrow = std::min(b.height(), b.width() / 2);
        g.upArrow = {b.left, b.top, b.left + arrow, b.bottom};
        g.downArrow = {b.right - arrow, b.top, b.right, b.bottom};
        g.shaft = {b.left + arrow, b.top, b.right - arrow, b.bottom};
        int thumb = std::min(b.height(), g.shaft.width());
        if (!rangeEmpty() && g.shaft.width() >= thumb && thumb > 0) {
            int p = tracking == ScrollPart::Thumb ? trackPosition : position;
            int travel = g.shaft.width() - thumb;
            int off =
                static_cast<int>(static_cast<long>(p - minimum) * travel / (maximum - minimum));
            g.thumb = {g.shaft.left + off, b.top, g.shaft.left + off + thumb, b.bottom};
        }
    }
    return g;
}

ScrollPart ScrollBarState::hitTest(const PixelRect &b, int x, int y) const {
    ScrollGeometry g = layout(b);
    if (g.upArrow.contains(x, y)) return ScrollPart::LineUp;
    if (g.downArrow.contains(x, y)) return ScrollPart::LineDown;
    // Without a thumb there is no side to page towards, so the shaft does not react.
    if (!g.shaft.contains(x, y) || g.thumb.empty()) return ScrollPart::None;
    if (g.thumb.contains(x, y)) return ScrollPart::Thumb;
    bool before = vertical ? y < g.thumb.top : x < g.thumb.left;
    return before ? ScrollPart::PageUp : ScrollPart::PageDown;
}

int ScrollBarState::positionForThumbOffset(const PixelRect &b, int along) const {
    ScrollGeometry g = layout(b);
    int thumb = vertical ? g.thumb.height() : g.thumb.width();
    int travel = (vertical ? g.shaft.height() : g.shaft.width()) - thumb;
    if (travel <= 0 || rangeEmpty()) return minimum;
    along = std::clamp(along, 0, travel);
    // Round to the nearest position so that a thumb dropped where it was
    // drawn keeps its position.
    long span = maximum - minimum;
    // With range 0 to 10 and travel 45, position 3 is drawn at offset 13; (130 + 22) / 45 gives 3
    // again, where plain division would give 2.
    return minimum + static_cast<int>((along * span + travel / 2) / travel);
}

void ScrollBarState::setRange(int lo, int hi) {
    minimum = lo;
    maximum = hi;
    // std::clamp needs lo <= hi, so a reversed range leaves the position alone; setPosition then
    // falls back to minimum.
    if (hi >= lo) position = std::clamp(position, lo, hi);
}

int ScrollBarState::setPosition(int p) {
    int old = position;
    position = maximum >= minimum ? std::clamp(p, minimum, maximum) : minimum;
    return old;
}

}  // namespace win
