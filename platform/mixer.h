#pragma once
// Our software mixer behind the sound-buffer seam. Every buffer holds one
// static block of samples (duplicates share it); playing buffers are summed
// into one stereo stream at the device rate by Mix, which the audio
// callback calls on the output thread and tests call directly, offline.
//
// Threads: the game calls the buffer operations on its own thread while the
// output thread mixes. A buffer's state is guarded by one mutex that Mix
// holds while it sums the voices of one block (tens of microseconds) and
// the buffer operations hold for a few loads and stores. Mix never
// allocates or frees memory: samples are owned by buffers, which only the
// game thread creates and destroys.
//
// Volume and pan follow the seam's scale: gain = 10^(hundredths / 2000);
// a pan of +p attenuates the left channel by p, -p the right one. The sum
// passes a peak limiter before it is turned into 16-bit samples, so that
// many loud voices at once are squeezed instead of clipped.

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/sound.h"

namespace platform {

// A source of music mixed into the same stream, such as the MIDI
// synthesiser. Render writes frames of interleaved stereo floats (full scale
// +-1.0) at the mixer's rate; it runs on the output thread and must not
// allocate.
class MusicSource {
public:
    virtual ~MusicSource() = default;
    virtual void Render(float* stereo, int frames) = 0;
};

class Mixer : public SoundDevice {
public:
    // The mixer renders at most this many frames per pass; Mix loops.
    static constexpr int kBlockFrames = 512;

    explicit Mixer(int deviceRate = 44100);
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Copies the samples. 8-bit unsigned or 16-bit signed, one or two
    // channels, any rate from 1 Hz to 1 MHz; none for any other layout.
    // Trailing bytes that do not fill a whole frame are never played.
    std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, const uint8_t* samples,
                                              uint32_t bytes) override;
    // None when the original was not made by this mixer.
    std::unique_ptr<SoundBuffer> Duplicate(const SoundBuffer& original) override;

    // Renders frames of interleaved stereo 16-bit samples at the device rate
    // and advances every playing buffer by that much time.
    void Mix(int16_t* out, int frames);

    // The music to add to the mix, or none. Safe while Mix runs: it waits
    // for the music of the current block to be rendered.
    void SetMusicSource(MusicSource* source);
    // Gain applied to the music, 1.0 by default.
    void SetMusicGain(float gain);

    int DeviceRate() const;
    // Buffers now playing.
    int PlayingCount() const;

    struct Core;  // shared with the buffers, which may outlive the mixer

private:
    std::shared_ptr<Core> core_;
};

// Gain of an attenuation in hundredths of a decibel (clamped to -10000..0);
// -10000 and below is silence.
float GainOfHundredths(int hundredthsOfDecibel);

}  // namespace platform
