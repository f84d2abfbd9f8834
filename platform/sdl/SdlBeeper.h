// The warning beep: a short, quiet square-wave tone on the default audio
// device, opened at the first beep. Without a usable device a beep makes
// no sound and the device is not asked for again.
#pragma once
#include <SDL2/SDL_audio.h>

namespace win {

class SdlBeeper {
public:
    SdlBeeper() = default;
    SdlBeeper(const SdlBeeper &) = delete;
    SdlBeeper &operator=(const SdlBeeper &) = delete;
    ~SdlBeeper() { close(); }

    void beep();
    void close();  // releases the device and SDL's audio subsystem

private:
    bool open();

    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
    bool unavailable_ = false;
};

}  // namespace win
