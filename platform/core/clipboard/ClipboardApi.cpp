// SPDX-License-Identifier: MIT
// The clipboard calls, over the one Clipboard of the window system.
#include "core/System.h"
#include "win/win.h"

// These calls go straight to the window system's one Clipboard and keep no state of their own; the
// last two report how the latest read went.
BOOL OpenClipboard(HWND window) {
    return win::Sys().clipboard.open(window);
}
BOOL CloseClipboard() {
    return win::Sys().clipboard.close();
}
BOOL EmptyClipboard() {
    return win::Sys().clipboard.empty();
}
HANDLE SetClipboardData(WORD format, HANDLE data) {
    return win::Sys().clipboard.setData(format, data);
}
HANDLE GetClipboardData(WORD format) {
    return win::Sys().clipboard.getData(format);
}
BOOL IsClipboardFormatAvailable(WORD format) {
    return win::Sys().clipboard.available(format);
}
BOOL GetClipboardOverflow(DWORD *lines, BOOL *whole) {
    const std::optional<win::TextPastLimit> &past = win::Sys().clipboard.pastLimit();
    if (!past) return FALSE;
    // A line count above 32 bits is given as 0xFFFFFFFF with whole FALSE, since it is then only a
    // lower bound.
    const size_t most = 0xFFFFFFFFu;
    *lines = static_cast<DWORD>(past->lines < most ? past->lines : most);
    *whole = past->whole && past->lines <= most;
    return TRUE;
}
BOOL ClipboardLackedMemory() {
    return win::Sys().clipboard.lackedMemory();
}
