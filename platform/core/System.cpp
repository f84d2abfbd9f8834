// SPDX-License-Identifier: MIT
#include "core/System.h"

#include "core/message/SessionEnd.h"

namespace win {

// Builds the one System on first use and manages its backend. install() has to come before
// openScreen(), which does nothing without a backend, and now() gives 0 until then. reset() clears
// the state around the backend but leaves screenOpen_ set, so a later openScreen() does not open
// it again.
System &System::get() {
    static System system;
    return system;
}

void System::install(std::unique_ptr<Backend> backend) {
    // Nulled first because the assignment below destroys the old backend: a wakeBackend() on
    // another thread that loads the pointer meanwhile finds none.
    waking_.store(nullptr);
    backend_ = std::move(backend);
    waking_.store(backend_.get());
    screenOpen_ = false;
}

uint32_t System::now() {
    return backend_ ? backend_->now() : 0;
}

void System::openScreen(int preferredWidth, int preferredHeight) {
    if (screenOpen_ || !backend_) return;
    int w = preferredWidth, h = preferredHeight;
    backend_->openScreen(preferredWidth, preferredHeight, &w, &h);
    WatchEndSignals();
    screen.resize(w, h);
    screenOpen_ = true;
}

void System::reset() {
    windows.clear();
    queue.clear();
    timers.clear();
    asyncKeys.fill(0);
    messageKeys.fill(0);
    messageLayoutChar = 0;
    caret = Caret();
    gdi.clear();
    menus.clear();
    icons.clear();
    resources.clear();
    screen.forget();
    clipboard.forget();
    primary.forget();
    pointerTokens.clear();
    scrollTrack = ScrollTrack();
    beepCount = 0;
    bellStyle = 3;
    cursor = 0;
    lastClickTime = 0;
    lastClickX = lastClickY = -100;
    lastClickWindow = 0;
    focusBeforeDeactivation = 0;
}

Backend &CurrentBackend() {
    return Sys().backend();
}
void InstallBackend(std::unique_ptr<Backend> backend) {
    Sys().install(std::move(backend));
}

}  // namespace win
