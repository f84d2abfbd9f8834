// SPDX-License-Identifier: MIT
// The warning beep: the desktop's own bell where the window is an X11
// window and the server has the keyboard extension (the server and the
// desktop then sound it as the user set it up, or not at all when it is
// muted); elsewhere a short, quiet square-wave tone on the default audio
// device, opened at the first beep. Without a usable device a beep makes
// no sound and the device is not asked for again.
#pragma once
#include <SDL2/SDL_audio.h>
#include <SDL2/SDL_video.h>

namespace win {

class SdlBeeper {
public:
    SdlBeeper() = default;
    SdlBeeper(const SdlBeeper &) = delete;
    SdlBeeper &operator=(const SdlBeeper &) = delete;
    ~SdlBeeper() { close(); }

    void beep(SDL_Window *window);
    void close();  // releases the device and SDL's audio subsystem

private:
    bool desktopBell(SDL_Window *window);
    bool open();

    enum class Bell { Unknown, Present, Absent };
    Bell desktopBell_ = Bell::Unknown;  // the keyboard extension, asked once

    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
    bool unavailable_ = false;
};

}  // namespace win
