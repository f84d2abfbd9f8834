// SPDX-License-Identifier: MIT
#include "sdl/SdlBeeper.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/XKBlib.h>

#include <algorithm>
#include <vector>

namespace win {
namespace {

// Sounds the beep by trying the X11 bell first and falling back to a square wave queued on an SDL
// audio device. The device is opened at the first beep that needs it, and success or failure is
// remembered, so later beeps neither reopen nor retry it. Closing gives back both the device and
// the audio subsystem.
constexpr int kToneHz = 880;
constexpr int kToneMs = 80;
constexpr int16_t kAmplitude = 2000;  // of 32767: quiet

}  // namespace

bool SdlBeeper::open() {
    if (device_ != 0) return true;
    if (unavailable_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        unavailable_ = true;
        return false;
    }
    // No output device listed: opening the default one would only make the
    // audio library complain on stderr. (-1 means the list is unknown.)
    if (SDL_GetNumAudioDevices(0) == 0) {
        // Failures after SDL_InitSubSystem undo it here, because close() does nothing while
        // device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unavailable_ = true;
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    // The callback stays null, as SDL_QueueAudio requires. With no changes allowed, SDL converts
    // to whatever the hardware uses.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unavailable_ = true;
        return false;
    }
    sampleRate_ = have.freq;
    // SDL opens devices paused; queued samples would stay silent without this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool SdlBeeper::desktopBell(SDL_Window *window) {
    if (!window || desktopBell_ == Bell::Absent) return false;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the version is filled in first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display *display = info.info.x11.display;
    if (desktopBell_ == Bell::Unknown) {
        int opcode, event, error, major = XkbMajorVersion, minor = XkbMinorVersion;
        desktopBell_ = XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)
                           ? Bell::Present
                           : Bell::Absent;
        if (desktopBell_ == Bell::Absent) return false;
    }
    // Percent 0: the bell's volume as the user set it.
    if (!XkbBell(display, info.info.x11.window, 0, None)) return false;
    // XkbBell only buffers the request; flushing sends it at once.
    XFlush(display);
    return true;
}

void SdlBeeper::beep(SDL_Window *window) {
    if (desktopBell(window)) return;
    if (!open()) return;
    const int samples = sampleRate_ * kToneMs / 1000;
    // At 22050 Hz this is 22050 / 1760 = 12 samples, in a tone of 1764. The minimum of 1 keeps the
    // loop from dividing by zero.
    const int halfPeriod = std::max(1, sampleRate_ / (2 * kToneHz));
    std::vector<int16_t> tone(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) tone[i] = (i / halfPeriod) % 2 ? -kAmplitude : kAmplitude;
    // Beeps in quick succession do not pile up into a long tone.
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(int16_t)));
}

void SdlBeeper::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

}  // namespace win
