/*
 * Collects channel messages and meta events per track under absolute ticks, then turns them into a
 * format 1 file in memory and writes it in one go. Events may be added in any order, because
 * WriteMidiFile sorts a copy of each track before it turns ticks into the delta times the format
 * stores.
 */
#include "content/midi_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Seven bits per byte, high group first, with the top bit set on all but the last byte. The groups
// are gathered low end first and pushed in reverse: 480 becomes 83 60 in hex. Five bytes hold any
// 32-bit value, and zero still gives one byte.
void VarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7f;
    while (v >>= 7) bytes[n++] = static_cast<uint8_t>(0x80 | (v & 0x7f));
    while (n--) out.push_back(bytes[n]);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Note-offs sort before note-ons at the same tick, so a repeated key is
// released before it sounds again.
int Rank(const MidiEvent& e) {
    // Meta events, then program and controller changes, go ahead of notes, so a note starting at
    // tick 0 already has its tempo and instrument.
    if (e.bytes[0] == 0xff) return 0;
    const int status = e.bytes[0] & 0xf0;
    if (status == 0xc0 || status == 0xb0) return 1;
    if (status == 0x80) return 2;
    return 3;
}

}  // namespace

void MidiTrack::Program(int channel, int program) {
    events_.push_back({0, {static_cast<uint8_t>(0xc0 | channel), static_cast<uint8_t>(program)}});
}

void MidiTrack::Controller(int channel, int controller, int value) {
    events_.push_back({0, {static_cast<uint8_t>(0xb0 | channel), static_cast<uint8_t>(controller), static_cast<uint8_t>(value)}});
}

void MidiTrack::Note(int channel, uint32_t tick, uint32_t length, int key, int velocity) {
    key = std::clamp(key, 0, 127);
    // A note-on with velocity 0 means note-off in MIDI, hence the lower bound of 1.
    velocity = std::clamp(velocity, 1, 127);
    events_.push_back({tick, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)}});
    events_.push_back({tick + length, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0}});
}

void MidiTrack::Tempo(uint32_t tick, double bpm) {
    // The file stores microseconds per quarter note in three bytes: 140 beats a minute gives
    // 428571, or 06 8A 1B.
    const uint32_t us = static_cast<uint32_t>(std::lround(60000000.0 / bpm));
    events_.push_back({tick, {0xff, 0x51, 0x03, static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)}});
}

void MidiTrack::TimeSignature(uint32_t tick, int numerator, int denominator) {
    // The denominator is stored as a power of two, so 4 becomes 2.
    uint8_t power = 0;
    while ((1 << power) < denominator) ++power;
    events_.push_back({tick, {0xff, 0x58, 0x04, static_cast<uint8_t>(numerator), power, 24, 8}});
}

bool WriteMidiFile(const char* path, int ticksPerBeat, uint32_t lengthTicks, const std::vector<MidiTrack>& tracks) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(static_cast<uint8_t>(tracks.size() >> 8));
    out.push_back(static_cast<uint8_t>(tracks.size()));
    out.push_back(static_cast<uint8_t>(ticksPerBeat >> 8));
    out.push_back(static_cast<uint8_t>(ticksPerBeat));
    for (const MidiTrack& track : tracks) {
        std::vector<MidiEvent> events = track.Events();
        std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
            return a.tick != b.tick ? a.tick < b.tick : Rank(a) < Rank(b);
        });
        // Built apart from the output because the chunk's byte count must precede its data.
        std::vector<uint8_t> body;
        VarLen(body, 0);
        body.push_back(0xff);
        body.push_back(0x03);
        VarLen(body, static_cast<uint32_t>(track.Name().size()));
        body.insert(body.end(), track.Name().begin(), track.Name().end());
        uint32_t now = 0;
        for (const MidiEvent& e : events) {
            // Events past the end are pulled back to it, so late note-offs still release their
            // keys and the unsigned subtractions here and after the loop cannot wrap.
            const uint32_t tick = std::min(e.tick, lengthTicks);
            VarLen(body, tick - now);
            now = tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        VarLen(body, lengthTicks - now);
        body.insert(body.end(), {0xff, 0x2f, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        Put32(out, static_cast<uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closing comes first so that it happens even after a short write; it can also report a failed
    // flush.
    return std::fclose(f) == 0 && ok;
}
