#include "platform/fluid/fluid_music.h"

#include <fluidsynth.h>

#include <cstdio>
#include <cstring>

namespace platform {

struct FluidMusic::Engine {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;

    ~Engine() {
        if (player) delete_fluid_player(player);
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

namespace {

// At FluidSynth's default gain of 0.2 General MIDI pieces come out far
// quieter than the effects; this brings them near their level.
constexpr double kSynthGain = 0.6;

bool ReadFile(const char* path, std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    unsigned char chunk[16384];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return true;
}

// A standard MIDI file starts with its header chunk: "MThd" and a length of 6.
constexpr unsigned char kHeader[8] = {'M', 'T', 'h', 'd', 0, 0, 0, 6};

bool LooksLikeMidi(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 14 && std::memcmp(bytes.data(), kHeader, sizeof kHeader) == 0;
}

}  // namespace

std::unique_ptr<FluidMusic> FluidMusic::Create(int sampleRate, const char* soundFont) {
    if (!soundFont || !fluid_is_soundfont(soundFont)) return nullptr;
    auto engine = std::make_unique<Engine>();
    engine->settings = new_fluid_settings();
    if (!engine->settings) return nullptr;
    fluid_settings_setnum(engine->settings, "synth.sample-rate", sampleRate);
    fluid_settings_setnum(engine->settings, "synth.gain", kSynthGain);
    // The player is timed by the frames the synthesiser renders, so that it
    // follows our stream (and offline rendering) rather than the wall clock.
    fluid_settings_setstr(engine->settings, "player.timing-source", "sample");
    engine->synth = new_fluid_synth(engine->settings);
    if (!engine->synth) return nullptr;
    if (fluid_synth_sfload(engine->synth, soundFont, 1) == FLUID_FAILED) return nullptr;
    return std::make_unique<FluidMusic>(Token{}, std::move(engine));
}

FluidMusic::FluidMusic(Token, std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}

FluidMusic::~FluidMusic() {
    std::lock_guard lock(mutex_);
    CloseLocked();
    engine_.reset();
}

bool FluidMusic::Open(const char* path) {
    std::vector<unsigned char> bytes;
    if (!path || !ReadFile(path, bytes) || !LooksLikeMidi(bytes)) return false;
    std::lock_guard lock(mutex_);
    CloseLocked();
    piece_ = std::move(bytes);
    open_ = true;
    return true;
}

bool FluidMusic::PlayFromStart() {
    std::lock_guard lock(mutex_);
    if (!open_) return false;
    // A fresh player each time: one that has played to its end cannot be
    // relied on to start again.
    if (engine_->player) delete_fluid_player(engine_->player);
    fluid_synth_system_reset(engine_->synth);
    engine_->player = new_fluid_player(engine_->synth);
    if (!engine_->player) return false;
    if (fluid_player_add_mem(engine_->player, piece_.data(), piece_.size()) != FLUID_OK ||
        fluid_player_play(engine_->player) != FLUID_OK) {
        delete_fluid_player(engine_->player);
        engine_->player = nullptr;
        return false;
    }
    playing_ = true;
    return true;
}

void FluidMusic::Close() {
    std::lock_guard lock(mutex_);
    CloseLocked();
}

// Only one piece is ever open, so closing all is closing it.
void FluidMusic::CloseAll() { Close(); }

void FluidMusic::CloseLocked() {
    if (!engine_) return;
    if (engine_->player) {
        delete_fluid_player(engine_->player);
        engine_->player = nullptr;
    }
    if (engine_->synth) fluid_synth_all_sounds_off(engine_->synth, -1);
    piece_.clear();
    open_ = false;
    playing_ = false;
}

bool FluidMusic::TakeEndNotice() {
    std::lock_guard lock(mutex_);
    if (!playing_ || !engine_->player) return false;
    // The player itself reports the end only after a grace of seconds for
    // ringing notes; the piece has ended when its last event has passed,
    // which is when a repeat should start.
    fluid_player_t* player = engine_->player;
    const int total = fluid_player_get_total_ticks(player);
    const bool pastLastEvent = total > 0 && fluid_player_get_current_tick(player) >= total;
    if (!pastLastEvent && fluid_player_get_status(player) != FLUID_PLAYER_DONE) return false;
    playing_ = false;
    return true;
}

void FluidMusic::Render(float* stereo, int frames) {
    std::lock_guard lock(mutex_);
    if (!open_) {
        std::memset(stereo, 0, sizeof(float) * 2 * size_t(frames));
        return;
    }
    // Notes still sound after the piece ends until it is played again or
    // closed, so the synthesiser keeps rendering while a piece is open.
    fluid_synth_write_float(engine_->synth, frames, stereo, 0, 2, stereo, 1, 2);
}

}  // namespace platform
