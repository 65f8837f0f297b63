#pragma once
// The audio output: SDL's audio subsystem (and nothing else of SDL) opened
// at 44100 Hz, stereo, 16-bit, with a small device buffer, its callback
// running our mixer. Opening fails quietly when there is no output device,
// so that the game can run silent.

#include <cstdint>
#include <memory>

#include "platform/mixer.h"

namespace platform {

class SdlAudio {
public:
    static constexpr int kRate = 44100;
    // 1024 frames at 44100 Hz are 23 ms; with the device's second buffer the
    // output stays under 50 ms behind the game.
    static constexpr int kBufferFrames = 1024;

    // None when the audio subsystem or the output device cannot be opened.
    // The output starts paused; Start runs it.
    static std::unique_ptr<SdlAudio> Open(int bufferFrames = kBufferFrames);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The sound device whose buffers this output plays.
    Mixer& GetMixer() { return mixer_; }
    void Start();
    void Pause();

    struct Token {};  // only Open makes one
    explicit SdlAudio(Token) {}

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    Mixer mixer_{kRate};
};

}  // namespace platform
