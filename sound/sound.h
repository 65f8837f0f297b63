#pragma once
// The sound device, the sound archive "Wave.dat" with its loaded samples,
// and the ambience of play mode.
//
// Every sample sits in one static buffer of the sound device for the whole
// run. Objects never play those buffers themselves: they play duplicates,
// which share the sample memory, so any number of objects can sound the same
// sample at once. When no sound device exists the sound-off flag is set and
// the game runs silent, otherwise unchanged.
//
// Start-up:  CreateSoundDevice(); ... LoadSoundArchive() (after building
//            "Wave.dat" with BuildSoundArchive() when it is missing) ...
//            OpenSoundDevice() once the main window is up.
// Shutdown:  FreeSoundArchive() with the other assets, then CloseSoundDevice().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/archive_writer.h"

#include "core/list.h"
#include "core/random.h"
#include "platform/sound.h"
#include "services/status.h"

// One loaded sample: its name, how long it plays, and the static buffer
// that holds it where there is a sound device.
class cWAV : public cList {
public:
    // buffer none: known without a device, to be timed but not heard.
    cWAV(std::string name, const platform::PcmFormat& format, uint32_t bytes,
         std::unique_ptr<platform::SoundBuffer> buffer);
    ~cWAV() override;

    const std::string& Name() const { return name_; }
    const platform::PcmFormat& Format() const { return format_; }
    // How many ticks the sample plays, counted up to the tick it ends in:
    // what the world goes by, the same with sound or without.
    int32_t LengthTicks() const { return lengthTicks_; }
    bool HasBuffer() const { return buffer_ != nullptr; }
    // The static buffer, where there is one; the ambience plays it
    // directly, objects duplicate it.
    platform::SoundBuffer& Buffer() const { return *buffer_; }

private:
    std::string name_;
    platform::PcmFormat format_;
    int32_t lengthTicks_ = 0;
    std::unique_ptr<platform::SoundBuffer> buffer_;
};

struct cSoundState {
    // The device that makes the buffers; none while closed or with sound off.
    platform::SoundDevice* device = nullptr;
    // Starts the output stream so the mixer runs all the time; set by the
    // application for the real device (false: the stream cannot start).
    // None for devices without a stream of their own.
    bool (*startOutput)() = nullptr;
    // Stops that stream again.
    void (*stopOutput)() = nullptr;
    bool outputRunning = false;
    // 1 once no sound device could be had; stays for the whole run.
    int soundOff = 0;
    // Every cWAV, in archive order.
    cList* waves = nullptr;
    bool ambienceStarted = false;
    int32_t nextAmbienceTick = 0;
    // The ambience draws from a generator of its own: the game's one is
    // the world's, which must be the same with a sound device or without.
    kq::cRandomState ambienceRandom;
    // Nothing is heard while set (a replay running ahead to a moment); the
    // sounds are timed all the same.
    bool muted = false;
};
extern cSoundState gSound;

// Frees the waves and forgets the device, the hooks and every flag.
void ResetSound();

inline bool IsSoundOff() { return gSound.soundOff != 0; }

// Takes the machine's sound device (platform::gMachine.sound); without one,
// sets the sound-off flag, silently. Does nothing once sound is off. The
// operations below that need the device take it this way themselves when
// start-up has not.
void CreateSoundDevice();
// Starts the output stream. Nothing with sound off.
// The failure "Unable to create primary sound buffer" when the stream
// cannot start.
cStatus OpenSoundDevice();
// Stops the output stream and lets go of the device.
void CloseSoundDevice();

// A new "Wave.dat" of one record per "*.WAV" file under "Wav", which
// replaces the old one once it is complete. Without any such file nothing
// is written. The failures of WaveFileRecord and of cArchiveBuild.
cStatus BuildSoundArchive();
// The record of one wave file: name, the 18 format bytes at offset 20, the
// size and the samples from offset 44 on. "Unable to open %s" when the file
// cannot be read. The format must be one the sound device plays: "Wave file
// %s is not 8 or 16 bit PCM in one or two channels" otherwise (a rate of 0
// or above a million counts as not PCM).
cResult<cRecordWriter> WaveFileRecord(const char* path, const char* title);
// The same for the file's bytes already in memory; path names it in the
// message.
cResult<cRecordWriter> WaveRecord(const uint8_t* bytes, size_t length, const char* path, const char* title);
// Appends the record of one wave file to "Wave.dat". "Unable to open
// Wave.dat" when the archive cannot be opened.
cStatus AddWaveFile(const char* path, const char* title);
// Reads every record of "Wave.dat" into a cWAV; without a sound device only
// the names and lengths, without buffers. The failures "Unable to open
// Wave.dat", "Unable to create sound buffer" (also for a record whose
// format the device cannot play); the waves read before it stay.
cStatus LoadSoundArchive();
// The same over an archive already in memory.
cStatus LoadSoundArchiveFromMemory(const uint8_t* bytes, size_t length);
// Whether the bytes are a whole sound archive: at least one record, none
// cut off, every format one the device plays, and a record for each of the
// titles (the loose files it is built from).
bool SoundArchiveIsWhole(const uint8_t* bytes, size_t length, const std::vector<std::string>& titles);
// Builds "Wave.dat" from the Wav folder when it is missing; with sound on,
// also when it is damaged, and then loads it.
cStatus PrepareSoundArchive();
// Deletes every cWAV and its buffer.
void FreeSoundArchive();

// The first wave of that name, letter case ignored. The failure "Wave file
// %s not found" when sound is on and no wave has the name; with sound off a
// missing wave is none, a sound that neither plays nor takes time.
cResult<cWAV*> FindWave(const char* name);

// --- for audible objects ----------------------------------------------------

// A new buffer sharing the wave's samples: stopped, at position 0, with the
// wave buffer's volume and pan. Never none: when the device cannot make one,
// "Unable to allocate sound buffer duplicate".
std::unique_ptr<platform::SoundBuffer> DuplicateWave(const cWAV& wave);

// Pan for an object at x on a surface of the given width: -2000 at the left
// edge, +2000 at the right (integer arithmetic, truncating).
inline int PanForPosition(int x, int surfaceWidth) { return x * 4000 / surfaceWidth - 2000; }

// Duplicates the wave and starts the copy: position 1 (so that a position of
// 0 read later means the copy has stopped by itself), volume (hundredths of
// a decibel, 0 full, -10000 silent), pan, once or looping.
std::unique_ptr<platform::SoundBuffer> StartWave(const cWAV& wave, int volume, int pan, bool looping);

// --- play mode --------------------------------------------------------------

// Once per step: when the ambience is due, plays one of "ALARM" and "CREAK"
// on its own buffer and sets the next due tick 0 to 2519 ticks later. It
// touches nothing of the world, and draws the same with sound or without.
void PlayAmbience();
