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
constexpr Chord kEm{40, 3, 7}, kC{36, 4, 7}, kD{38, 4, 7}, kBm{47, 3, 7}, kAm{45, 3, 7}, kB{47, 4, 7},
                kG{43, 4, 7};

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

// The works: a brighter, syncopated tune over G D Em C | Am C D D.
const Phrase kThemeC = {
    {{79, 1}, {0, 1}, {79, 1}, {81, 1}, {83, 2}, {79, 2}},
    {{78, 1}, {0, 1}, {78, 1}, {79, 1}, {81, 2}, {74, 2}},
    {{76, 1}, {79, 1}, {83, 1}, {79, 1}, {88, 2}, {86, 1}, {83, 1}},
    {{84, 3}, {83, 1}, {79, 4}},
    {{81, 1}, {0, 1}, {81, 1}, {84, 1}, {88, 2}, {84, 2}},
    {{84, 1}, {83, 1}, {81, 1}, {79, 1}, {76, 2}, {79, 2}},
    {{81, 2}, {78, 1}, {74, 1}, {78, 2}, {81, 2}},
    {{86, 4}, {85, 2}, {86, 2}},
};

// Deep water: long notes over Em Cmaj C D, slow enough to breathe.
const Phrase kThemeD = {
    {{76, 6}, {79, 2}},
    {{78, 8}},
    {{79, 4}, {83, 4}},
    {{81, 6}, {78, 2}},
    {{76, 6}, {71, 2}},
    {{72, 8}},
    {{74, 4}, {78, 4}},
    {{75, 8}},
};

const std::vector<Chord> kVerse = {kEm, kC, kD, kBm, kEm, kC, kD, kB};
const std::vector<Chord> kChorus = {kAm, kEm, kC, kD, kAm, kEm, kC, kD};
const std::vector<Chord> kWorks = {kG, kD, kEm, kC, kAm, kC, kD, kD};
const std::vector<Chord> kDeep = {kEm, kC, kC, kD, kEm, kC, kD, kB};

constexpr int kBells = 4, kStrings = 5;

struct Song {
    MidiTrack lead{"Lead"}, bass{"Bass"}, pad{"Pad"}, arp{"Arpeggio"}, bells{"Bells"}, strings{"Strings"},
        drums{"Drums"};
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

// The works' groove: the kick skips, a clap answers the snare and a
// cowbell-like high tom ticks off the beat, like machinery.
void WorksGroove(MidiTrack& t, uint32_t bar, bool crash) {
    const uint32_t s = bar * kBar;
    if (crash) t.Note(kDrums, s, kBeat, kCrash, 106);
    const int kicks[] = {0, 3, 8, 10};
    for (int k : kicks) t.Note(kDrums, s + k * kSixteenth, kSixteenth, kKick, k == 0 ? 116 : 96);
    t.Note(kDrums, s + kBeat, kSixteenth, kSnare, 108);
    t.Note(kDrums, s + 3 * kBeat, kSixteenth, kSnare, 112);
    t.Note(kDrums, s + 3 * kBeat + kSixteenth, kSixteenth, kClap, 70);
    for (int i = 0; i < 16; ++i) t.Note(kDrums, s + i * kSixteenth, kSixteenth / 2, kClosedHat, i % 4 == 0 ? 72 : 48);
    for (int i = 1; i < 8; i += 2) t.Note(kDrums, s + i * kEighth, kSixteenth, kHighTom, 46);
}

// Offbeat stabs of the chord, for the works.
void Stabs(MidiTrack& t, int channel, uint32_t bar, const Chord& c, int velocity) {
    const int base = c.root + 24;
    for (int i = 1; i < 8; i += 2)
        for (int k : {0, c.third, c.fifth}) t.Note(channel, bar * kBar + i * kEighth, kSixteenth, base + k + 12, velocity);
}

// A snare roll that thickens through the bar, into the next section.
void Roll(MidiTrack& t, uint32_t bar, int from) {
    const uint32_t s = bar * kBar;
    t.Note(kDrums, s, kSixteenth, kKick, 110);
    for (int i = 0; i < 16; ++i) t.Note(kDrums, s + i * kSixteenth, kSixteenth, kSnare, from + 3 * i);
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

// The piece, 108 bars at 140 beats a minute (a little over three minutes):
// intro, verse, chorus, breakdown, the works, the verse an octave up, deep
// water, the chorus twice a tone higher, the works again, the chorus at
// home, the verse once more and a turnaround whose B chord and fill lead back to the
// first bar, so that the loop has no seam.
bool WriteMainMusic(const char* path) {
    MidiTrack tempo("Krombit Quorvane");
    tempo.Tempo(0, kTempo);
    tempo.TimeSignature(0, 4, 4);
    Song s;
    s.lead.Program(kLead, 80);        // square lead
    s.bass.Program(kBass, 38);        // synth bass
    s.pad.Program(kPad, 89);          // warm pad
    s.arp.Program(kArp, 81);          // saw lead, played softly as an arpeggio
    s.bells.Program(kBells, 11);      // vibraphone
    s.strings.Program(kStrings, 49);  // slow strings
    s.lead.Controller(kLead, 7, 96);
    s.pad.Controller(kPad, 7, 70);
    s.arp.Controller(kArp, 7, 58);
    s.bells.Controller(kBells, 7, 80);
    s.strings.Controller(kStrings, 7, 96);
    s.arp.Controller(kArp, 10, 84);      // a little to the right
    s.pad.Controller(kPad, 10, 44);      // a little to the left
    s.bells.Controller(kBells, 10, 36);  // left
    s.strings.Controller(kStrings, 10, 90);
    s.lead.Controller(kLead, 91, 50);
    s.pad.Controller(kPad, 91, 80);
    s.bells.Controller(kBells, 91, 90);
    s.strings.Controller(kStrings, 91, 90);

    uint32_t bar = 0;
    // Intro, 4 bars: the verse chords with bass and drums.
    for (int i = 0; i < 4; ++i, ++bar) {
        const Chord& c = kVerse[i];
        Groove(s.drums, bar, i == 0, false);
        Bassline(s.bass, bar, c, false);
        PadChord(s.pad, bar, c, 56);
    }
    // Verse, 8 bars.
    PlayPhrase(s.lead, kLead, bar, kThemeA, 0, 92);
    for (int i = 0; i < 8; ++i, ++bar) {
        const Chord& c = kVerse[i];
        if (i == 7) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0, i >= 4);
        Bassline(s.bass, bar, c, true);
        PadChord(s.pad, bar, c, 60);
    }
    // Chorus, 8 bars.
    PlayPhrase(s.lead, kLead, bar, kThemeB, 0, 100);
    for (int i = 0; i < 8; ++i, ++bar) {
        const Chord& c = kChorus[i];
        if (i == 7) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0 || i == 4, true);
        Bassline(s.bass, bar, c, true);
        PadChord(s.pad, bar, c, 66);
        Arpeggio(s.arp, bar, c, 54);
    }
    // Breakdown, 4 bars: half time, held bass, the arpeggio alone on top.
    for (int i = 0; i < 4; ++i, ++bar) {
        const Chord& c = kVerse[i];
        if (i == 3) Fill(s.drums, bar); else HalfTime(s.drums, bar);
        HeldBass(s.bass, bar, c);
        PadChord(s.pad, bar, c, 70);
        Arpeggio(s.arp, bar, c, 62);
    }
    // The works, 16 bars: the bells' tune over stabs and the machine groove,
    // then the lead takes it with the bells an octave up.
    for (int half = 0; half < 2; ++half) {
        PlayPhrase(half ? s.lead : s.bells, half ? kLead : kBells, bar, kThemeC, 0, half ? 94 : 100);
        if (half) PlayPhrase(s.bells, kBells, bar, kThemeC, 12, 70);
        for (int i = 0; i < 8; ++i, ++bar) {
            const Chord& c = kWorks[i];
            if (i == 7) Fill(s.drums, bar); else WorksGroove(s.drums, bar, i == 0);
            Bassline(s.bass, bar, c, half == 1);
            Stabs(s.pad, kPad, bar, c, 58);
        }
    }
    // The verse an octave up, 8 bars.
    PlayPhrase(s.lead, kLead, bar, kThemeA, 12, 84);
    for (int i = 0; i < 8; ++i, ++bar) {
        const Chord& c = kVerse[i];
        if (i == 7) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0, true);
        Bassline(s.bass, bar, c, true);
        PadChord(s.pad, bar, c, 60);
        Arpeggio(s.arp, bar, c, 46);
    }
    // Deep water, 16 bars: strings carry the slow tune over held bass and
    // ride, the bells answer it the second time.
    for (int half = 0; half < 2; ++half) {
        PlayPhrase(s.strings, kStrings, bar, kThemeD, 0, 100);
        if (half) PlayPhrase(s.bells, kBells, bar, kThemeD, 12, 64);
        for (int i = 0; i < 8; ++i, ++bar) {
            const Chord& c = kDeep[i];
            if (half == 1 && i == 7) Roll(s.drums, bar, 50); else HalfTime(s.drums, bar);
            HeldBass(s.bass, bar, c);
            PadChord(s.pad, bar, c, 76);
            if (half) Arpeggio(s.arp, bar, c, 44);
        }
    }
    // The chorus a tone higher, twice, 16 bars; its last chord, E, turns
    // home.
    for (int pass = 0; pass < 2; ++pass) {
        PlayPhrase(s.lead, kLead, bar, kThemeB, 2, 104);
        PlayPhrase(s.strings, kStrings, bar, kThemeB, -10, 70);
        if (pass) PlayPhrase(s.bells, kBells, bar, kThemeB, 14, 60);
        for (int i = 0; i < 8; ++i, ++bar) {
            Chord c = kChorus[i];
            c.root += 2;
            if (i == 7) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0 || i == 4, true);
            Bassline(s.bass, bar, c, true);
            PadChord(s.pad, bar, c, 70);
            Arpeggio(s.arp, bar, c, 52);
        }
    }
    // The works again, 8 bars, the lead and the bells together.
    PlayPhrase(s.lead, kLead, bar, kThemeC, 0, 96);
    PlayPhrase(s.bells, kBells, bar, kThemeC, 12, 72);
    for (int i = 0; i < 8; ++i, ++bar) {
        const Chord& c = kWorks[i];
        if (i == 7) Fill(s.drums, bar); else WorksGroove(s.drums, bar, i == 0 || i == 4);
        Bassline(s.bass, bar, c, true);
        Stabs(s.pad, kPad, bar, c, 62);
    }
    // The chorus at home with the lead doubled an octave down, 8 bars.
    PlayPhrase(s.lead, kLead, bar, kThemeB, 0, 104);
    PlayPhrase(s.arp, kArp, bar, kThemeB, -12, 70);
    for (int i = 0; i < 8; ++i, ++bar) {
        const Chord& c = kChorus[i];
        if (i == 7) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0 || i == 4, true);
        Bassline(s.bass, bar, c, true);
        PadChord(s.pad, bar, c, 70);
    }
    // The verse once more, 8 bars, then the turnaround, 4 bars: the intro's
    // chords; the last bar's fill and the B chord lead back to the Em and
    // the crash of bar 1.
    PlayPhrase(s.lead, kLead, bar, kThemeA, 0, 90);
    PlayPhrase(s.bells, kBells, bar, kThemeA, 12, 56);
    for (int i = 0; i < 8; ++i, ++bar) {
        const Chord& c = kVerse[i];
        if (i == 7) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0, true);
        Bassline(s.bass, bar, c, true);
        PadChord(s.pad, bar, c, 60);
    }
    const std::vector<Chord> turn = {kEm, kC, kD, kB};
    for (int i = 0; i < 4; ++i, ++bar) {
        const Chord& c = turn[i];
        if (i == 3) Fill(s.drums, bar); else Groove(s.drums, bar, i == 0, i == 2);
        Bassline(s.bass, bar, c, i < 3);
        PadChord(s.pad, bar, c, 58);
    }
    const std::vector<MidiTrack> tracks = {tempo, s.lead, s.bass, s.pad, s.arp, s.bells, s.strings, s.drums};
    return WriteMidiFile(path, kBeat, bar * kBar, tracks);
}
