// SPDX-License-Identifier: MIT
// The one place that owns the window system's state: the backend, the
// windows, the queue and timers, the key states, the caret, the GDI
// objects, the menus, the resources and the screen. Everything else in the
// core reaches it through Sys().
#pragma once
#include <atomic>
#include <memory>

#include "core/backend/Backend.h"
#include "core/caret/Caret.h"
#include "core/clipboard/Clipboard.h"
#include "core/clipboard/PrimarySelection.h"
#include "core/gdi/DeviceContext.h"
#include "core/menu/MenuSystem.h"
#include "core/message/MessageQueue.h"
#include "core/resources/IconTable.h"
#include "core/resources/ResourceRegistry.h"
#include "core/screen/Screen.h"
#include "core/window/PointerTokens.h"
#include "core/window/WindowManager.h"

namespace win {

struct ScrollTrack {
    HWND window = 0;       // the window whose bar is pressed (0: none)
    bool control = false;  // a scroll-bar control rather than a window's own bar
};

class System {
public:
    static System &get();

    bool hasBackend() const { return backend_ != nullptr; }
    Backend &backend() { return *backend_; }
    void install(std::unique_ptr<Backend> backend);
    uint32_t now();
    // From any thread: a wait for input in progress returns soon.
    void wakeBackend() {
        if (Backend *b = waking_.load()) b->wake();
    }

    // Opens the screen for the first frame window, at most once.
    void openScreen(int preferredWidth, int preferredHeight);
    bool screenOpen() const { return screenOpen_; }

    // Destroys every window and object without sending messages and clears
    // every state; the backend stays. Tests start from here.
    void reset();

    WindowManager windows;
    MessageQueue queue;
    Timers timers;
    KeyStates asyncKeys{};    // as the keys are now
    KeyStates messageKeys{};  // as they were for the message being handled
    WORD messageLayoutChar = 0;  // the layout's character for that message, if a key press
    Caret caret;
    GdiObjects gdi;
    MenuSystem menus;  // menu objects, accelerator tables, the menu being tracked
    IconTable icons;
    ResourceRegistry resources;  // the program's resource scripts, read on first use
    Screen screen;
    Clipboard clipboard;
    PrimarySelection primary;
    PointerTokens pointerTokens;  // addresses carried in an lParam
    ScrollTrack scrollTrack;
    int beepCount = 0;
    WORD bellStyle = 3;  // BELL_SOUND | BELL_FLASH
    HCURSOR cursor = 0;
    uint32_t lastClickTime = 0;
    int lastClickX = -100, lastClickY = -100;
    HWND lastClickWindow = 0;
    HWND focusBeforeDeactivation = 0;
    HWND dropTarget = 0;  // the window that takes dropped files (DragAcceptFiles)

private:
    std::unique_ptr<Backend> backend_;
    std::atomic<Backend *> waking_{nullptr};  // backend_, for other threads
    bool screenOpen_ = false;
};

inline System &Sys() {
    return System::get();
}

}  // namespace win
