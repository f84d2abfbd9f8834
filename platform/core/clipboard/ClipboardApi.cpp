// The clipboard calls, over the one Clipboard of the window system.
#include "core/System.h"
#include "win/win.h"

// Six thin calls pass their arguments to the one Clipboard held by Sys(), so its callers share the
// open state and the block. Open first, close last.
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
