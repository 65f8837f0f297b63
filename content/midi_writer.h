#pragma once
// Standard MIDI files, format 1: a tempo track and one track per part.
// Every track ends at the same tick, the song's length, so that a player
// that restarts the file at its end keeps the bar grid.

#include <cstdint>
#include <string>
#include <vector>

struct MidiEvent {
    uint32_t tick;
    std::vector<uint8_t> bytes;  // a channel message or a meta event (FF ..)
};

class MidiTrack {
public:
    explicit MidiTrack(std::string name) : name_(std::move(name)) {}
    void Program(int channel, int program);
    void Controller(int channel, int controller, int value);
    // A note from `tick` for `length` ticks.
    void Note(int channel, uint32_t tick, uint32_t length, int key, int velocity);
    void Tempo(uint32_t tick, double beatsPerMinute);
    void TimeSignature(uint32_t tick, int numerator, int denominator);
    const std::string& Name() const { return name_; }
    const std::vector<MidiEvent>& Events() const { return events_; }

private:
    std::string name_;
    std::vector<MidiEvent> events_;
};

bool WriteMidiFile(const char* path, int ticksPerBeat, uint32_t lengthTicks, const std::vector<MidiTrack>& tracks);
