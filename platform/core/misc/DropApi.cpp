// SPDX-License-Identifier: MIT
// The calls of dropped files: which window takes them, and the paths of a
// drop (a moveable block of NUL-ended paths, a NUL more after the last).
#include <algorithm>
#include <cstring>

#include "core/System.h"
#include "win/win.h"

void DragAcceptFiles(HWND window, BOOL accept) {
    win::System &sys = win::Sys();
    if (accept && sys.windows.find(window))
        sys.dropTarget = window;
    else if (!accept && sys.dropTarget == window)
        sys.dropTarget = 0;
}

WORD DragQueryFile(HDROP drop, WORD index, LPSTR out, WORD size) {
    const DWORD bytes = GlobalSize(drop);
    const char *paths = bytes ? static_cast<const char *>(GlobalLock(drop)) : nullptr;
    if (!paths) return 0;
    const char *end = paths + bytes;
    WORD count = 0, result = 0;
    for (const char *path = paths; path < end && *path; path += std::strlen(path) + 1, ++count) {
        if (count != index) continue;
        const size_t length = strnlen(path, static_cast<size_t>(end - path));
        if (!out) {
            result = static_cast<WORD>(std::min<size_t>(length, 0xFFFE));
        } else if (size > 0) {
            result = static_cast<WORD>(std::min<size_t>(length, size - 1u));
            std::memcpy(out, path, result);
            out[result] = '\0';
        }
        break;
    }
    GlobalUnlock(drop);
    return index == 0xFFFF ? count : result;
}

void DragFinish(HDROP drop) {
    GlobalFree(drop);
}
