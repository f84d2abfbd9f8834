// SPDX-License-Identifier: MIT
// Conversions between the interface's RECT and the core's PixelRect.
#pragma once
#include "core/gdi/Framebuffer.h"
#include "win/types.h"

namespace win {

inline PixelRect ToPixelRect(const RECT &r) {
    return {r.left, r.top, r.right, r.bottom};
}
inline RECT ToRECT(const PixelRect &r) {
    return RECT{static_cast<SHORT>(r.left), static_cast<SHORT>(r.top), static_cast<SHORT>(r.right),
                static_cast<SHORT>(r.bottom)};
}

}  // namespace win
