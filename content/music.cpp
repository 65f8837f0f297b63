#include "content/music.h"

#include <vector>

#include "content/midi_writer.h"

namespace {

constexpr int kBeat = 480;            // ticks per quarter note
constexpr int kBar = 4 * kBeat;
constexpr int kEighth = kBeat / 2;
constexpr int kSixteenth = kBeat / 4;
constexpr double kTempo = 140.0;

constexpr int kLead = 0, kBass = 1, kPad = 2, kArp = 3, kDrums = 9;

// General MIDI drum keys.
constexpr int kKick = 36, kSnare = 38, kClap = 39, kClosedHat = 42, kOpenHat = 46, kCrash = 49,
              kRide = 51, kLowTom = 45, kMidTom = 47, kHighTom = 50;

struct Chord {
    int root;          // MIDI key of the bass root (octave 2)
    int third, fifth;  // semitones above the root
};

// Em, C, D, Bm / Am, Em, C, D; the B chord for the turn back to Em.
constexpr Chord kEm{40, 3, 7}, kC{36, 4, 7}, kD{38, 4, 7}, kBm{47, 3, 7}, kAm{45, 3, 7}, kB{47, 4, 7};

struct Note {
    int key;  // 0 is a rest
    int eighths;
};

using Phrase = std::vector<std::vector<Note>>;  // bars of notes

// The main theme over Em C D Bm | Em C D B.
const Phrase kThemeA = {
    {{71, 1}, {76, 1}, {79, 2}, {78, 1}, {76, 1}, {71, 2}},
    {{72, 2}, {76, 1}, {79, 1}, {76, 2}, {74, 1}, {72, 1}},
    {{74, 1}, {78, 1}, {81, 2}, {79, 1}, {78, 1}, {74, 2}},
    {{78, 3}, {76, 1}, {74, 2}, {71, 2}},
    {{76, 1}, {79, 1}, {83, 2}, {81, 1}, {79, 1}, {76, 2}},
    {{79, 2}, {76, 1}, {72, 1}, {76, 2}, {79, 2}},
    {{81, 1}, {83, 1}, {81, 1}, {78, 1}, {74, 2}, {81, 2}},
    {{83, 4}, {78, 2}, {75, 2}},
};

// The climbing answer over Am Em C D, twice.
const Phrase kThemeB = {
    {{81, 4}, {84, 2}, {83, 2}},
    {{79, 4}, {76, 2}, {79, 2}},
    {{84, 3}, {83, 1}, {81, 2}, {79, 2}},
    {{78, 4}, {81, 4}},
    {{81, 2}, {84, 2}, {88, 2}, {86, 2}},
    {{83, 4}, {79, 2}, {83, 2}},
    {{84, 2}, {83, 2}, {81, 2}, {79, 2}},
    {{78, 2}, {79, 2}, {81, 4}},
};

const std::vector<Chord> kVerse = {kEm, kC, kD, kBm, kEm, kC, kD, kB};
const std::vector<Chord> kChorus = {kAm, kEm, kC, kD, kAm, kEm, kC, kD};

struct Song {
    MidiTrack lead{"Lead"}, bass{"Bass"}, pad{"Pad"}, arp{"Arpeggio"}, drums{"Drums"};
};

void PlayPhrase(MidiTrack& t, int channel, uint32_t bar, const Phrase& phrase, int transpose, int velocity) {
    for (size_t b = 0; b < phrase.size(); ++b) {
        uint32_t tick = (bar + static_cast<uint32_t>(b)) * kBar;
        for (const Note& n : phrase[b]) {
            const uint32_t length = static_cast<uint32_t>(n.eighths * kEighth);
            if (n.key) t.Note(channel, tick, length - 20, n.key + transpose, velocity + (tick % kBar == 0 ? 8 : 0));
            tick += length;
        }
    }
}

// Driving eighths on the root with an octave jump and a push into the next bar.
void Bassline(MidiTrack& t, uint32_t bar, const Chord& c, bool busy) {
    const uint32_t start = bar * kBar;
    const int pattern[8] = {0, 0, 12, 0, 0, 12, 0, c.fifth};
    for (int i = 0; i < 8; ++i) {
        if (!busy && (i == 3 || i == 6)) continue;
        t.Note(kBass, start + i * kEighth, kEighth - 30, c.root + pattern[i], i % 2 ? 84 : 100);
    }
}

void HeldBass(MidiTrack& t, uint32_t bar, const Chord& c) {
    t.Note(kBass, bar * kBar, kBar - 40, c.root, 90);
}

void PadChord(MidiTrack& t, uint32_t bar, const Chord& c, int velocity) {
    const int base = c.root + 24;
    for (int k : {0, c.third, c.fifth, 12}) t.Note(kPad, bar * kBar, kBar - 10, base + k, velocity);
}

void Arpeggio(MidiTrack& t, uint32_t bar, const Chord& c, int velocity) {
    const int base = c.root + 36;
    const int steps[8] = {0, c.third, c.fifth, 12, c.fifth + 12, 12, c.fifth, c.third};
    for (int i = 0; i < 16; ++i)
        t.Note(kArp, bar * kBar + i * kSixteenth, kSixteenth - 15, base + steps[i % 8], velocity + (i % 4 == 0 ? 12 : 0));
}

// One bar of the main groove: four-on-the-floor kick with a syncopated
// extra, snare on two and four, sixteenth hats with open hats off the beat.
void Groove(MidiTrack& t, uint32_t bar, bool crash, bool full) {
    const uint32_t s = bar * kBar;
    if (crash) t.Note(kDrums, s, kBeat, kCrash, 110);
    for (int beat = 0; beat < 4; ++beat) t.Note(kDrums, s + beat * kBeat, kSixteenth, kKick, beat == 0 ? 118 : 104);
    t.Note(kDrums, s + 3 * kBeat + kEighth + kSixteenth, kSixteenth, kKick, 80);
    t.Note(kDrums, s + kBeat, kSixteenth, kSnare, 112);
    t.Note(kDrums, s + 3 * kBeat, kSixteenth, kSnare, 116);
    if (full) t.Note(kDrums, s + 3 * kBeat, kSixteenth, kClap, 80);
    for (int i = 0; i < 16; ++i) {
        if (i % 4 == 2) {
            t.Note(kDrums, s + i * kSixteenth, kSixteenth, kOpenHat, 76);
        } else if (full || i % 2 == 0) {
            t.Note(kDrums, s + i * kSixteenth, kSixteenth / 2, kClosedHat, i % 2 ? 52 : 70);
        }
    }
}

// Half-time groove for the breakdown: kick on one, snare on three, ride.
void HalfTime(MidiTrack& t, uint32_t bar) {
    const uint32_t s = bar * kBar;
    t.Note(kDrums, s, kSixteenth, kKick, 110);
    t.Note(kDrums, s + kBeat + kEighth, kSixteenth, kKick, 80);
    t.Note(kDrums, s + 2 * kBeat, kSixteenth, kSnare, 110);
    for (int i = 0; i < 8; ++i) t.Note(kDrums, s + i * kEighth, kSixteenth, kRide, i % 2 ? 50 : 68);
}

// A fill over the second half of the bar that falls down the toms and lands
// on the next bar's crash.
void Fill(MidiTrack& t, uint32_t bar) {
    const uint32_t s = bar * kBar;
    for (int beat = 0; beat < 2; ++beat) t.Note(kDrums, s + beat * kBeat, kSixteenth, kKick, 104);
    t.Note(kDrums, s + kBeat, kSixteenth, kSnare, 110);
    const int toms[8] = {kSnare, kSnare, kHighTom, kHighTom, kMidTom, kMidTom, kLowTom, kLowTom};
    for (int i = 0; i < 8; ++i) t.Note(kDrums, s + 2 * kBeat + i * kSixteenth, kSixteenth, toms[i], 88 + 4 * i);
}

}  // namespace

bool WriteMainMusic(const char* path) {
    MidiTrack tempo("Krombit Quorvane");
    tempo.Tempo(0, kTempo);
    tempo.TimeSignature(0, 4, 4);
    Song s;
    s.lead.Program(kLead, 80);   // square lead
    s.bass.Program(kBass, 38);   // synth bass
    s.pad.Program(kPad, 89);     // warm pad
    s.arp.Program(kArp, 81);     // saw lead, played softly as an arpeggio
    s.lead.Controller(kLead, 7, 96);
    s.pad.Controller(kPad, 7, 70);
    s.arp.Controller(kArp, 7, 58);
    s.arp.Controller(kArp, 10, 84);  // a little to the right
    s.pad.Controller(kPad, 10, 44);  // a little to the left
    s.lead.Controller(kLead, 91, 50);
    s.pad.Controller(kPad, 91, 80);

    uint32_t bar = 0;
    // Intro, bars 1-4: the verse chords with bass and drums.
    for (int i = 0; i < 4; ++i, ++bar) {
        const Chord& c = kVerse[i];
        Groove(s.drums, bar, i == 0, false);
        Bassline(s.bass, bar, c, false);
        PadChord(s.pad, bar, c, 56);
    }
    // Verse, bars 5-12.
    PlayPhrase(s.lead, kLead, bar, kThemeA, 0, 92);
    for (int i = 0; i < 8; ++i, ++bar) {
        const Chord& c = kVerse[i];
        if (i == 7) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0, i >= 4);
        Bassline(s.bass, bar, c, true);
        PadChord(s.pad, bar, c, 60);
    }
    // Chorus, bars 13-20.
    PlayPhrase(s.lead, kLead, bar, kThemeB, 0, 100);
    for (int i = 0; i < 8; ++i, ++bar) {
        const Chord& c = kChorus[i];
        if (i == 7) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0 || i == 4, true);
        Bassline(s.bass, bar, c, true);
        PadChord(s.pad, bar, c, 66);
        Arpeggio(s.arp, bar, c, 54);
    }
    // Breakdown, bars 21-24: half time, held bass, the arpeggio alone on top.
    for (int i = 0; i < 4; ++i, ++bar) {
        const Chord& c = kVerse[i];
        if (i == 3) Fill(s.drums, bar); else HalfTime(s.drums, bar);
        HeldBass(s.bass, bar, c);
        PadChord(s.pad, bar, c, 70);
        Arpeggio(s.arp, bar, c, 62);
    }
    // Verse again, an octave up, bars 25-32.
    PlayPhrase(s.lead, kLead, bar, kThemeA, 12, 84);
    for (int i = 0; i < 8; ++i, ++bar) {
        const Chord& c = kVerse[i];
        if (i == 7) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0, true);
        Bassline(s.bass, bar, c, true);
        PadChord(s.pad, bar, c, 60);
        Arpeggio(s.arp, bar, c, 46);
    }
    // Chorus again with the lead doubled an octave down, bars 33-40.
    PlayPhrase(s.lead, kLead, bar, kThemeB, 0, 104);
    PlayPhrase(s.arp, kArp, bar, kThemeB, -12, 70);
    for (int i = 0; i < 8; ++i, ++bar) {
        const Chord& c = kChorus[i];
        if (i == 7) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0 || i == 4, true);
        Bassline(s.bass, bar, c, true);
        PadChord(s.pad, bar, c, 70);
    }
    // Turnaround, bars 41-44: the intro's chords; the last bar's fill and
    // the B chord lead back to the Em and the crash of bar 1.
    const std::vector<Chord> turn = {kEm, kC, kD, kB};
    for (int i = 0; i < 4; ++i, ++bar) {
        const Chord& c = turn[i];
        if (i == 3) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0, i == 2);
        Bassline(s.bass, bar, c, i < 3);
        PadChord(s.pad, bar, c, 58);
    }
    const std::vector<MidiTrack> tracks = {tempo, s.lead, s.bass, s.pad, s.arp, s.drums};
    return WriteMidiFile(path, kBeat, bar * kBar, tracks);
}
