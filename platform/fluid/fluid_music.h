#pragma once
// MIDI music through FluidSynth and a General MIDI SoundFont, rendered into
// our own mixer's stream (never through FluidSynth's audio drivers): the
// mixer asks for frames on its output thread, and tests can ask offline.

#include <memory>
#include <mutex>
#include <vector>

#include "platform/mixer.h"
#include "platform/sound.h"

namespace platform {

class FluidMusic : public Music, public MusicSource {
public:
    static constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

    // None when the synthesiser cannot be made or the SoundFont not loaded.
    static std::unique_ptr<FluidMusic> Create(int sampleRate, const char* soundFont = kDefaultSoundFont);
    ~FluidMusic() override;
    FluidMusic(const FluidMusic&) = delete;
    FluidMusic& operator=(const FluidMusic&) = delete;

    // Reads a standard MIDI file by its path; false when it cannot be read
    // or is no MIDI file. Replaces the piece that was open.
    bool Open(const char* path) override;
    // Plays the open piece from its start; false when none is open.
    bool PlayFromStart() override;
    void Close() override;
    void CloseAll() override;
    // True once each time the piece played from its start has reached its end.
    bool TakeEndNotice() override;

    // MusicSource: the synthesiser's next frames.
    void Render(float* stereo, int frames) override;

    struct Engine;
    struct Token {};  // only Create makes one
    FluidMusic(Token, std::unique_ptr<Engine> engine);

private:
    void CloseLocked();

    std::unique_ptr<Engine> engine_;
    std::mutex mutex_;  // the player and the piece; Render holds it per block
    std::vector<unsigned char> piece_;
    bool open_ = false;
    bool playing_ = false;
};

}  // namespace platform
