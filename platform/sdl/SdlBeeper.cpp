#include "sdl/SdlBeeper.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

namespace win {
namespace {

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
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unavailable_ = true;
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unavailable_ = true;
        return false;
    }
    sampleRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlBeeper::beep() {
    if (!open()) return;
    const int samples = sampleRate_ * kToneMs / 1000;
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
