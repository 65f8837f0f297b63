#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<SdlAudio> SdlAudio::Open(int bufferFrames) {
    // SIGINT and SIGTERM end the program as usual (see SdlJoysticks).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    auto audio = std::make_unique<SdlAudio>(Token{});
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(bufferFrames);
    wanted.callback = &SdlAudio::Callback;
    wanted.userdata = audio.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes, so
    // the mixer always sees the format it was made for.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    audio->device_ = device;
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Start() { SDL_PauseAudioDevice(device_, 0); }

void SdlAudio::Pause() { SDL_PauseAudioDevice(device_, 1); }

void SdlAudio::Callback(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->mixer_.Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

}  // namespace platform
