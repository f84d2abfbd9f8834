// SPDX-License-Identifier: MIT
// The message loop: GetMessage, PeekMessage, PostMessage, SendMessage,
// PostQuitMessage, TranslateMessage, DispatchMessage, GetKeyState, timers.
#include <cctype>

#include "core/System.h"
#include "core/message/MessageLoop.h"
#include "core/message/SessionEnd.h"
#include "win/win.h"

using namespace win;

BOOL GetMessage(MSG *msg, HWND window, WORD first, WORD last) {
    System &sys = Sys();
    for (;;) {
        if (SessionEndsNow()) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            return FALSE;
        }
        // Input the desktop has already sent comes before a paint: keys
        // typed ahead are all handled first and then drawn once. The first
        // frame is shown first: taking in the events of a new window costs
        // the display round trips, and no key has been typed into it.
        if (sys.queue.empty() && sys.hasBackend() && sys.screen.presentedOnce() &&
            FindWindowToPaint(window))
            sys.backend().pollInput();
        if (FetchMessage(msg, window, first, last, true)) return msg->message != WM_QUIT;
        RefreshScreen();
        if (!sys.hasBackend()) {
            // Nothing can ever arrive: end the loop rather than spin.
            PostQuitMessage(0);
            continue;
        }
        sys.backend().waitForInput(IdleTimeout());
    }
}

BOOL PeekMessage(MSG *msg, HWND window, WORD first, WORD last, WORD remove) {
    if (SessionEndsNow()) return FALSE;
    bool take = (remove & PM_REMOVE) != 0;
    if (FetchMessage(msg, window, first, last, take)) return TRUE;
    RefreshScreen();
    if (Sys().hasBackend()) Sys().backend().pollInput();
    return FetchMessage(msg, window, first, last, take);
}

BOOL PostMessage(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    // Window 0 is accepted. DispatchMessage ignores such a message, so the program's loop has to
    // look at it itself.
    if (h && !Sys().windows.find(h)) return FALSE;
    MSG m{};
    m.hwnd = h;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = Sys().now();
    Sys().queue.post(m);
    return TRUE;
}

// Calls the window procedure directly, past the queue, so the handler has finished when this
// returns.
LONG SendMessage(HWND h, WORD message, WPARAM wParam, LPARAM lParam) {
    Window *w = Sys().windows.find(h);
    if (!w || !w->windowClass || !w->windowClass->proc) return 0;
    return w->windowClass->proc(h, message, wParam, lParam);
}

void PostQuitMessage(SHORT exitCode) {
    Sys().queue.postQuit(exitCode);
}

namespace {

// The character a key press gives, or -1.
int CharacterOf(const MSG &msg, bool ctrl, bool alt) {
    int vk = msg.wParam;
    // Bit 0x100 tells a character from none: 0x0141 gives 0x41, and 0 gives -1.
    const WORD layoutChar = Sys().messageLayoutChar;
    int layout = (layoutChar & 0x100) ? (layoutChar & 0xFF) : -1;
    if (alt) {
        // Alt+key: the menu's mnemonic letter.
        if (layout >= 0) return layout;
        if (vk >= 'A' && vk <= 'Z') return std::tolower(vk);
        if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) return vk;
        return -1;
    }
    if (ctrl) {
        // Ctrl+C gives 67 - 65 + 1 = 3.
        if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
        switch (vk) {
            case VK_BACK:
                return 0x7F;
            case VK_RETURN:
                return 10;
            case VK_ESCAPE:
                return 27;
            case VK_SPACE:
                return ' ';
            case 0xDB:
                return 27;  // Ctrl+[
            case 0xDC:
                return 28;  // Ctrl+backslash
            case 0xDD:
                return 29;  // Ctrl+]
            default:
                return -1;
        }
    }
    // These keys keep their control codes even when the layout supplies a character.
    switch (vk) {
        case VK_BACK:
            return 8;
        case VK_TAB:
            return 9;
        case VK_RETURN:
            return 13;
        case VK_ESCAPE:
            return 27;
        default:
            break;
    }
    if (layout >= 0) return layout;
    if (vk == VK_SPACE) return ' ';
    return -1;
}

}  // namespace

BOOL TranslateMessage(const MSG *msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    // The states belong to the last input message taken, so a Ctrl key released since then still
    // counts.
    const KeyStates &keys = Sys().messageKeys;
    bool alt = msg->message == WM_SYSKEYDOWN;
    bool ctrl = (keys[VK_CONTROL] & 0x80) != 0;
    int ch = CharacterOf(*msg, ctrl, alt);
    if (ch < 0) return FALSE;
    MSG c = *msg;
    c.message = alt ? WM_SYSCHAR : WM_CHAR;
    c.wParam = static_cast<WPARAM>(ch);
    Sys().queue.postNext(c);
    return TRUE;
}

LONG DispatchMessage(const MSG *msg) {
    if (!msg || !msg->hwnd) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

SHORT GetKeyState(SHORT vk) {
    if (vk < 0 || vk > 255) return 0;
    uint8_t s = Sys().messageKeys[vk];
    // 0xFF80 makes the result for a held key negative: -128, or -127 when the key is toggled too.
    SHORT result = (s & 0x80) ? static_cast<SHORT>(0xFF80) : 0;
    return result | (s & 0x01);
}

WORD SetTimer(HWND h, WORD id, WORD ms, FARPROC) {
    if (h && !Sys().windows.find(h)) return 0;
    // An interval of 0 would leave the timer due again as soon as it is taken, so 1 is the least.
    Sys().timers.set(h, id, ms ? ms : 1, Sys().now());
    return id ? id : 1;
}

BOOL KillTimer(HWND h, WORD id) {
    return Sys().timers.kill(h, id);
}

DWORD GetCurrentTime() {
    return Sys().now();
}
