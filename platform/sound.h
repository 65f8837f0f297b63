#pragma once
#include <cstdint>
#include <memory>

namespace platform {

// The PCM layout of a sample, as a wave file's format block gives it.
struct PcmFormat {
    uint16_t channels = 1;
    uint32_t samplesPerSecond = 22050;
    uint16_t bitsPerSample = 16;
    // Bytes per frame; worked out in 32 bits, so that no header can make
    // the product overflow.
    uint16_t BlockAlign() const { return static_cast<uint16_t>(uint32_t{channels} * bitsPerSample / 8); }
};

// One playable copy of a sample. Volume is attenuation in hundredths of a
// decibel (0 full, -10000 silent); pan runs -10000 (left) to 10000 (right)
// in the same unit, attenuating the other side.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    virtual void Play(bool looping) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Byte offset of the play position; 0 once a buffer stopped by itself.
    virtual uint32_t Position() const = 0;
    virtual void SetPosition(uint32_t bytes) = 0;
    virtual void SetVolume(int hundredthsOfDecibel) = 0;
    virtual void SetPan(int pan) = 0;
    virtual uint32_t Size() const = 0;  // bytes of samples
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Copies the samples; null when the device cannot take them.
    virtual std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, const uint8_t* samples,
                                                      uint32_t bytes) = 0;
    // A second buffer playing the same samples, which are shared, not copied.
    virtual std::unique_ptr<SoundBuffer> Duplicate(const SoundBuffer& original) = 0;
};

// MIDI music played by name ("MAIN.MID"); the end of a piece arrives as a
// music-end window message.
class Music {
public:
    virtual ~Music() = default;
    virtual bool Open(const char* path) = 0;
    virtual bool PlayFromStart() = 0;
    virtual void Close() = 0;
    virtual void CloseAll() = 0;
    // True once after the piece has played to its end. The window's message
    // queue turns it into a music-end message for the play loop.
    virtual bool TakeEndNotice() { return false; }
};

}  // namespace platform
