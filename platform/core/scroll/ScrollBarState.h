// SPDX-License-Identifier: MIT
// The state and geometry of one scroll bar, a window's own or a control's:
// range, position, the parts under the mouse and the tracking of a press.
#pragma once
#include "core/gdi/Framebuffer.h"

namespace win {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollGeometry {
    PixelRect upArrow, downArrow, shaft, thumb;  // thumb empty when the range is empty
};

struct ScrollBarState {
    bool vertical = true;
    int minimum = 0, maximum = 0, position = 0;
    // Range or position changed since the bar was last asked to be drawn.
    bool changedUnshown = true;

    // A press being tracked.
    ScrollPart tracking = ScrollPart::None;
    bool pressedInside = false;  // the pointer is still over the pressed part
    int trackPosition = 0;       // thumb drag: the position shown while dragging
    int grabOffset = 0;          // pixels from the thumb's start to the pointer
    int pointerX = 0, pointerY = 0;

    bool rangeEmpty() const { return maximum <= minimum; }
    // Geometry of a bar that occupies bounds.
    ScrollGeometry layout(const PixelRect &bounds) const;
    ScrollPart hitTest(const PixelRect &bounds, int x, int y) const;
    // The position a thumb whose leading edge is at pixel offset 'along'
    // of the shaft stands for.
    int positionForThumbOffset(const PixelRect &bounds, int along) const;
    void setRange(int lo, int hi);
    int setPosition(int p);  // clamped into the range; returns the old position
};

}  // namespace win
