/*
 * Synthesises the game's sound effects and stores each in the data folder under a fixed name. A
 * recipe starts from a silent buffer of a set length, layers tones and noise into it, may shape
 * the sum with filters, drive or echo, and ends in Save for a one-shot or SaveLoop for a sound
 * meant to repeat. Times are in seconds and pitches in Hz; the loops that write samples by hand
 * assume 22050 samples a second. Filters, drive and echo work on the whole buffer, so their place
 * among the layering calls decides what they affect.
 */
#include "content/sounds.h"

#include <cmath>

#include "content/synth.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The buffer comes in by value, so the fades change only this copy and the caller's samples stay
// as they were.
void Save(DataFolder& out, const char* name, Buffer b, float level = 0.7f) {
    FadeEnds(b);
    out.Sound(name, b, level);
}

// MakeLoop has to run first, because the fades must act on the ends of the finished loop. They are
// given as a mere 0.002, about 44 samples if in seconds, since a longer dip would be heard at each
// repeat.
void SaveLoop(DataFolder& out, const char* name, Buffer b, float level = 0.7f) {
    MakeLoop(b, 0.05f);
    FadeEnds(b, 0.002f, 0.002f);
    out.Sound(name, b, level);
}

// The player's gun: a bright, snappy crack, its energy high up.
Buffer Shot() {
    Synth s(11);
    Buffer b = Synth::Silence(0.22f);
    s.Noise(b, 0, 0.2f, 0.9f, 6000, 900, 0.001f, 6);
    s.Tone(b, 0, 0.12f, 1500, 260, 0.5f, Wave::kSquare, 0.001f, 4);
    s.Tone(b, 0, 0.08f, 220, 90, 0.6f, Wave::kSine, 0.001f, 3);
    // The low sine slides from 220 to 90 Hz, so its end drops under this 120 Hz cutoff and is
    // thinned out, which keeps the crack from turning into a thud.
    HighPass(b, 120);
    return b;
}

// A turret's cannon: a lower, heavier thud with a buzzing breech and a
// short metallic ring, dark where the player's crack is bright, so that
// whoever is shot at hears that it is the machine.
Buffer TurretShot() {
    Synth s(12);
    Buffer b = Synth::Silence(0.36f);
    s.Tone(b, 0, 0.3f, 150, 55, 0.9f, Wave::kSine, 0.001f, 3);
    s.Tone(b, 0, 0.16f, 320, 140, 0.35f, Wave::kSaw, 0.001f, 4);
    s.BandNoise(b, 0, 0.12f, 1.4f, 700, 380, 4, 0.001f, 5);
    s.Tone(b, 0.005f, 0.2f, 1180, 1160, 0.08f, Wave::kSine, 0.001f, 6);
    LowPass(b, 1800);
    // Drive follows the low-pass so that overtones it adds are not filtered away again; swapping
    // the two would dull the shot.
    Drive(b, 1.6f);
    return b;
}

// `body` scales the pitch of the roar and the thump, so a larger value gives a lighter blast, not
// a heavier one. The small explosion's 1.4 starts them at 3360 and 126 Hz, the big one's 1.0 at
// 2400 and 90. The opening crack and the thump last 0.3 and 0.8 of `length`: 0.39 and 1.04 seconds
// for the big one. The extra 0.05 seconds leave a quiet tail.
Buffer Explosion(uint32_t seed, float length, float body) {
    Synth s(seed);
    Buffer b = Synth::Silence(length + 0.05f);
    s.Noise(b, 0, length, 1.0f, 2400 * body, 120, 0.002f, 4);
    s.Noise(b, 0, length * 0.3f, 0.6f, 8000, 1500, 0.001f, 6);
    s.Tone(b, 0, length * 0.8f, 90 * body, 28, 0.9f, Wave::kSine, 0.003f, 3);
    Drive(b, 2.0f);
    return b;
}

}  // namespace

// Every effect has a Synth of its own with a seed no other effect uses, so adding or editing one
// does not shift the random draws of the rest. The names are a contract with the definitions:
// PlayerDefinitions, for one, refers to GOT_HIT, SPLASH, GURGLE and KICK, so a rename has to be
// made on both sides.
void MakeSounds(DataFolder& out) {
    Save(out, "SHOT", Shot());
    Save(out, "TURRET_SHOT", TurretShot(), 0.6f);
    {
        Synth s(21);
        Buffer b = Synth::Silence(0.7f);
        s.Noise(b, 0, 0.65f, 0.9f, 300, 4000, 0.06f, 2);
        s.Tone(b, 0, 0.25f, 120, 50, 0.8f, Wave::kSine, 0.002f, 3);
        s.Tone(b, 0.02f, 0.5f, 300, 900, 0.2f, Wave::kSaw, 0.05f, 2);
        Save(out, "ROCKET_LAUNCH", b);
    }
    {
        Synth s(22);
        Buffer b = Synth::Silence(1.0f);
        s.BandNoise(b, 0, 1.0f, 1.0f, 1800, 1800, 1.5f, 0.001f, 0.01f);
        // A flutter between 0.6 and 1.0 of full strength. Nine whole cycles fit the one-second
        // buffer, so the flutter is at the same point at both ends and the loop does not jump.
        for (size_t i = 0; i < b.size(); ++i) b[i] *= 0.8f + 0.2f * std::sin(2 * kPi * 9 * i / 22050.0f);
        SaveLoop(out, "ROCKET_HISS", b, 0.35f);
    }
    Save(out, "EXPLODE_SMALL", Explosion(31, 0.45f, 1.4f), 0.6f);
    Save(out, "EXPLODE_BIG", Explosion(32, 1.3f, 1.0f), 0.8f);
    {
        // A rocket's blast: the roar of its fuel going up, long and bright,
        // rushing on after the bang.
        Synth s(35);
        Buffer b = Synth::Silence(1.5f);
        s.Noise(b, 0, 1.45f, 1.0f, 5000, 300, 0.004f, 2.5f);
        s.BandNoise(b, 0.02f, 0.9f, 1.2f, 2200, 600, 2, 0.03f, 3);
        s.Tone(b, 0, 0.9f, 80, 30, 0.7f, Wave::kSine, 0.003f, 3);
        Drive(b, 2.2f);
        Save(out, "ROCKET_BLAST", b, 0.8f);
    }
    {
        // A mine's blast: one hard, short crack out of the floor, a deep
        // thump under it and debris rattling down afterwards.
        Synth s(36);
        Buffer b = Synth::Silence(1.1f);
        s.Noise(b, 0, 0.08f, 1.3f, 9000, 2500, 0.0005f, 6);
        s.Tone(b, 0, 0.6f, 62, 26, 1.0f, Wave::kSine, 0.001f, 4);
        s.Noise(b, 0, 0.4f, 0.7f, 900, 120, 0.001f, 4);
        for (int k = 0; k < 9; ++k) {
            // The pieces start 0.09 seconds apart and are shifted by up to 0.03 either way,
            // assuming Noise() stays within -1 to 1, so they sound irregular yet keep their order.
            // The last ends by 0.98 seconds, inside the 1.1 second buffer.
            const float t = 0.18f + 0.09f * k + 0.03f * s.Noise();
            // The strength falls from 0.6 to 0.12 over the nine pieces. Keep to one Noise() draw
            // per call here: C++ leaves the order in which arguments are evaluated open, so two
            // draws could swap between compilers.
            s.BandNoise(b, t, 0.05f, 0.6f * (1 - k / 10.0f), 2400 + 600 * s.Noise(), 1800, 8, 0.0005f, 6);
        }
        Drive(b, 2.0f);
        Save(out, "MINE_BLAST", b, 0.8f);
    }
    {
        Synth s(33);
        Buffer b = Synth::Silence(0.18f);
        s.Noise(b, 0, 0.15f, 1.0f, 9000, 2000, 0.001f, 7);
        s.Tone(b, 0, 0.1f, 2500, 800, 0.3f, Wave::kTriangle, 0.001f, 5);
        Save(out, "SPARK", b, 0.35f);
    }
    {
        Synth s(34);  // wood and sheet metal giving way
        Buffer b = Synth::Silence(0.7f);
        s.Noise(b, 0, 0.6f, 0.8f, 3000, 200, 0.001f, 5);
        // The k % 2 term makes the rhythm uneven: the cracks start at 0, 0.04, 0.06, 0.10 and 0.12
        // seconds, each in a higher band than the one before.
        for (int k = 0; k < 5; ++k) s.BandNoise(b, 0.03f * k + 0.01f * (k % 2), 0.12f, 1.2f, 700 + 300 * k, 500, 8, 0.001f, 5);
        s.Tone(b, 0, 0.3f, 80, 40, 0.7f, Wave::kSine);
        Save(out, "CRASH", b, 0.65f);
    }
    {
        Synth s(41);  // something heavy meets the flood
        Buffer b = Synth::Silence(0.9f);
        s.Noise(b, 0, 0.8f, 1.0f, 5000, 300, 0.004f, 4);
        s.BandNoise(b, 0, 0.5f, 1.5f, 900, 400, 4, 0.004f, 3);
        for (int k = 0; k < 6; ++k) {
            const float t = 0.12f + 0.09f * k + 0.02f * s.Noise();
            // Each bubble chirps upwards, and later ones sit higher: the first rises from about
            // 500 to 1400 Hz, the sixth from about 1100 to 2400.
            s.Tone(b, t, 0.07f, 500 + 120 * k + 80 * s.Noise(), 1400 + 200 * k, 0.25f, Wave::kSine, 0.003f, 3);
        }
        Save(out, "SPLASH", b, 0.6f);
    }
    {
        Synth s(42);
        Buffer b = Synth::Silence(0.25f);
        s.Tone(b, 0, 0.06f, 900, 2200, 0.5f, Wave::kSine, 0.001f, 2);
        // Starts 0.01 seconds before the first chirp ends, so the two run together as one drip.
        s.Tone(b, 0.05f, 0.15f, 1700, 2600, 0.3f, Wave::kSine, 0.001f, 4);
        Save(out, "DRIP", b, 0.3f);
    }
    {
        Synth s(44);  // a drop letting go of a pipe's mouth: a tiny, high plip
        Buffer b = Synth::Silence(0.12f);
        s.Tone(b, 0, 0.05f, 1400, 3200, 0.6f, Wave::kSine, 0.0005f, 3);
        s.Tone(b, 0.012f, 0.08f, 2600, 3600, 0.25f, Wave::kSine, 0.001f, 5);
        HighPass(b, 400);
        Save(out, "DROP_FALL", b, 0.25f);
    }
    {
        Synth s(45);  // air escaping from the deep: bubbles rising and bursting
        Buffer b = Synth::Silence(1.1f);
        for (int k = 0; k < 14; ++k) {
            const float t = 0.02f + 0.07f * k + 0.03f * s.Noise();
            // Drawn once and kept, because the start and the end of the glide both need it: every
            // bubble rises by the same ratio of 2.2 whatever its pitch. The first starts between
            // 380 and 640 Hz, the last between 770 and 1030.
            const float f = 380 + 30 * k + 260 * (0.5f + 0.5f * s.Noise());
            // Dividing by 16 rather than by the 14 bubbles keeps the last one audible, at about
            // 0.09 against the first one's 0.5.
            s.Tone(b, t, 0.08f, f, f * 2.2f, 0.5f * (1 - k / 16.0f), Wave::kSine, 0.004f, 3);
        }
        s.Noise(b, 0, 1.0f, 0.12f, 700, 300, 0.05f, 2);
        LowPass(b, 3500);
        Save(out, "GURGLE", b, 0.4f);
    }
    {
        Synth s(46);  // the press's ram hitting its stop: a dull metal clank
        Buffer b = Synth::Silence(0.5f);
        const float partials[] = {210, 347, 523, 811, 1190};
        // The partials are not whole multiples of the lowest (347 / 210 is about 1.65), which
        // makes the ear hear struck metal instead of a note. Higher ones are weaker, from 0.3 down
        // to about 0.09.
        for (int k = 0; k < 5; ++k) s.Tone(b, 0, 0.45f, partials[k], partials[k] * 0.99f, 0.3f / (1 + 0.6f * k), Wave::kSine, 0.0008f, 5 + k);
        s.Noise(b, 0, 0.05f, 0.6f, 3000, 600, 0.0005f, 5);
        s.Tone(b, 0, 0.12f, 90, 50, 0.6f, Wave::kSine, 0.001f, 3);
        LowPass(b, 4000);
        Save(out, "CLANK", b, 0.45f);
    }
    {
        Synth s(47);  // a sleeping singularity: a slow, low throb
        Buffer b = Synth::Silence(2.0f);
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = i / 22050.0f;
            // All three sines, 48, 97 and 1 Hz, complete whole cycles in the two seconds, so the
            // ends meet when looped; a new pitch or length should keep that. The 1 Hz term swells
            // the strength between 0.2 and 1.0.
            b[i] = (0.5f * std::sin(2 * kPi * 48 * t) + 0.25f * std::sin(2 * kPi * 97 * t)) * (0.6f + 0.4f * std::sin(2 * kPi * 1.0f * t));
        }
        // Has to come after the loop above, which assigns the samples and would wipe out anything
        // mixed in earlier.
        s.Noise(b, 0, 2.0f, 0.05f, 400, 400, 0.01f, 0.01f);
        SaveLoop(out, "HOLE_HUM", b, 0.3f);
    }
    {
        Synth s(43);
        Buffer b = Synth::Silence(0.16f);
        s.Tone(b, 0, 0.12f, 350, 1300, 0.8f, Wave::kSine, 0.001f, 3);
        s.Noise(b, 0, 0.03f, 0.6f, 7000, 3000, 0.0005f, 4);
        Save(out, "BUBBLE_POP", b, 0.5f);
    }
    {
        Synth s(51);  // four rising square notes
        Buffer b = Synth::Silence(0.42f);
        const float notes[] = {523.25f, 659.26f, 783.99f, 1046.5f};
        // Notes start every 0.07 seconds but last 0.16, so they overlap. The last ends at 0.37,
        // within the 0.42 second buffer.
        for (int k = 0; k < 4; ++k) s.Tone(b, 0.07f * k, 0.16f, notes[k], notes[k], 0.35f, Wave::kSquare, 0.002f, 3);
        Echo(b, 0.09f, 0.3f, 0.5f);
        Save(out, "PICKUP", b, 0.55f);
    }
    {
        Synth s(52);  // a warm chord swelling up
        Buffer b = Synth::Silence(0.6f);
        const float notes[] = {392.0f, 493.88f, 587.33f, 783.99f};
        for (int k = 0; k < 4; ++k) s.Tone(b, 0.04f * k, 0.5f, notes[k], notes[k] * 1.02f, 0.3f, Wave::kTriangle, 0.03f, 2);
        Save(out, "PICKUP_HEALTH", b, 0.55f);
    }
    {
        Synth s(53);
        Buffer b = Synth::Silence(0.8f);
        s.Noise(b, 0, 0.75f, 1.0f, 400, 3000, 0.1f, 2);
        s.Tone(b, 0, 0.75f, 110, 220, 0.4f, Wave::kSaw, 0.1f, 2);
        LowPass(b, 3000);
        Save(out, "JETPACK", b, 0.55f);
    }
    {
        // The kick, which takes half the armour: a boot slapping the suit
        // and a full, low body under it that carries on for a third of a
        // second.
        Synth s(61);
        Buffer b = Synth::Silence(0.36f);
        s.Tone(b, 0, 0.34f, 130, 42, 1.0f, Wave::kSine, 0.002f, 2.0f);
        s.Tone(b, 0, 0.18f, 260, 90, 0.35f, Wave::kTriangle, 0.001f, 3);
        s.Noise(b, 0, 0.3f, 0.5f, 700, 120, 0.001f, 3);
        s.Noise(b, 0, 0.04f, 0.8f, 5000, 1200, 0.0005f, 5);
        Drive(b, 1.5f);
        Save(out, "KICK", b, 0.75f);
    }
    {
        Synth s(62);  // a clang on the suit's armour and a short grunt
        Buffer b = Synth::Silence(0.4f);
        const float partials[] = {620, 1013, 1488, 2210, 2970};
        for (int k = 0; k < 5; ++k) s.Tone(b, 0, 0.35f, partials[k], partials[k] * 0.98f, 0.25f / (1 + 0.4f * k), Wave::kSine, 0.001f, 4 + k);
        s.Tone(b, 0.01f, 0.18f, 180, 120, 0.35f, Wave::kSaw, 0.01f, 2);
        LowPass(b, 5000);
        Save(out, "GOT_HIT", b, 0.6f);
    }
    {
        Synth s(71);  // spring release: a wobbling twang
        Buffer b = Synth::Silence(0.6f);
        float phase = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = i / 22050.0f;
            const float f = 180 + 260 * t + 40 * std::sin(2 * kPi * 14 * t);
            // Phase is summed sample by sample, in cycles, because the pitch changes all the time.
            // Using sin(2 * kPi * f * t) instead would bend it wrongly: the 260 * t rise would be
            // heard as 520 * t.
            phase += f / 22050.0f;
            b[i] = 0.6f * std::exp(-4 * t) * std::sin(2 * kPi * phase) + 0.2f * std::exp(-5 * t) * std::sin(4 * kPi * phase);
        }
        s.Noise(b, 0, 0.05f, 0.5f, 3000, 800);
        Save(out, "CATAPULT", b, 0.55f);
    }
    {
        Synth s(72);  // the press's steady hum with a beat
        Buffer b = Synth::Silence(1.0f);
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = i / 22050.0f;
            // The 55 Hz hum and its second and third harmonics, like the 2 Hz beat on the next
            // line, fit the one-second buffer in whole cycles, which keeps the loop even.
            b[i] = 0.4f * std::sin(2 * kPi * 55 * t) + 0.2f * std::sin(2 * kPi * 110 * t) + 0.1f * std::sin(2 * kPi * 165 * t);
            b[i] *= 0.7f + 0.3f * std::sin(2 * kPi * 2 * t);
        }
        s.Noise(b, 0, 1.0f, 0.15f, 600, 600, 0.01f, 0.01f);
        SaveLoop(out, "MACHINE_HUM", b, 0.3f);
    }
    {
        Synth s(73);
        Buffer b = Synth::Silence(0.45f);
        s.Tone(b, 0, 0.12f, 120, 60, 0.9f, Wave::kSquare, 0.001f, 4);
        s.BandNoise(b, 0, 0.1f, 1.5f, 1200, 800, 6, 0.001f, 5);
        // The hiss waits 0.06 seconds so that the clack of the mechanism is heard first.
        s.Noise(b, 0.06f, 0.35f, 0.6f, 2500, 6000, 0.02f, 3);
        LowPass(b, 6000);
        Save(out, "MACHINE_SPIT", b, 0.55f);
    }
    {
        Synth s(74);  // servo whine of a sweeping turret
        Buffer b = Synth::Silence(1.0f);
        float phase = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = i / 22050.0f;
            // The pitch sways between 390 and 450 Hz once per buffer. The sway averages out, so
            // the phase advances by about 420 whole cycles and the tone meets itself at the loop
            // point.
            phase += (420 + 30 * std::sin(2 * kPi * t)) / 22050.0f;
            b[i] = 0.2f * std::sin(2 * kPi * phase) + 0.08f * std::sin(6 * kPi * phase);
        }
        s.Noise(b, 0, 1.0f, 0.05f, 3000, 3000, 0.01f, 0.01f);
        SaveLoop(out, "TURRET_HUM", b, 0.15f);
    }
    {
        Synth s(81);  // the thumper's fuse: ticks that speed up over two seconds
        Buffer b = Synth::Silence(2.0f);
        float t = 0, gap = 0.3f;
        while (t < 1.95f) {
            s.Tone(b, t, 0.03f, 1800, 1700, 0.5f, Wave::kSquare, 0.0005f, 6);
            t += gap;
            // The lower limit also ends the loop. Shrinking by 0.8 without it, the gaps would add
            // up to no more than 0.3 / (1 - 0.8) = 1.5 seconds and t would never reach 1.95. With
            // it the ticks fall at 0, 0.3, 0.54, 0.73 and so on, and settle to one every 0.06
            // seconds.
            gap = std::max(0.06f, gap * 0.8f);
        }
        Save(out, "THUMPER_TICK", b, 0.4f);
    }
    {
        Synth s(82);
        Buffer b = Synth::Silence(1.0f);
        s.Tone(b, 0, 0.9f, 70, 30, 1.0f, Wave::kSine, 0.002f, 3);
        s.Noise(b, 0, 0.5f, 0.7f, 900, 80, 0.002f, 3);
        s.Tone(b, 0, 0.05f, 300, 100, 0.5f, Wave::kSquare, 0.001f, 3);
        Drive(b, 2.5f);
        Save(out, "THUMP", b, 0.8f);
    }
    {
        Synth s(83);  // the mine's arming beeps
        Buffer b = Synth::Silence(2.0f);
        // Eight beeps at 0.25 second steps fill the two seconds exactly, so the pause after the
        // last matches the others if the sound is started again at once.
        for (int k = 0; k < 8; ++k) s.Tone(b, 0.25f * k, 0.06f, 1320, 1320, 0.35f, Wave::kSquare, 0.002f, 2);
        Save(out, "MINE_BEEP", b, 0.35f);
    }
    {
        Synth s(91);  // crackling flames
        Buffer b = Synth::Silence(1.5f);
        s.Noise(b, 0, 1.5f, 0.5f, 500, 500, 0.01f, 0.01f);
        for (int k = 0; k < 40; ++k) {
            // Crackles fall at random from 0.03 to 1.43 seconds and last 0.02, so none reaches
            // into the final 0.05 seconds of the buffer, where it could be cut at the loop point.
            const float t = 0.03f + 1.4f * (0.5f + 0.5f * s.Noise());
            s.BandNoise(b, t, 0.02f, 1.2f, 2500 + 1500 * s.Noise(), 2000, 5, 0.0005f, 6);
        }
        SaveLoop(out, "FIRE_CRACKLE", b, 0.3f);
    }
    {
        Synth s(92);
        Buffer b = Synth::Silence(0.6f);
        s.Noise(b, 0, 0.55f, 1.0f, 200, 3500, 0.02f, 3);
        s.Tone(b, 0, 0.4f, 90, 160, 0.4f, Wave::kSaw, 0.05f, 3);
        LowPass(b, 4000);
        Save(out, "IGNITE", b, 0.55f);
    }
    {
        Synth s(93);  // a black hole waking: a falling drone
        Buffer b = Synth::Silence(1.2f);
        s.Tone(b, 0, 1.15f, 400, 40, 0.7f, Wave::kSaw, 0.05f, 2);
        // Slightly detuned from the saw above, so the two beat against each other: about four
        // times a second at the start, slowing to once as both fall.
        s.Tone(b, 0, 1.15f, 404, 41, 0.7f, Wave::kSaw, 0.05f, 2);
        LowPass(b, 1500);
        Save(out, "VORTEX", b, 0.6f);
    }
    {
        Synth s(101);  // a klaxon far up the shaft, echoing
        Buffer b = Synth::Silence(3.0f);
        for (int k = 0; k < 4; ++k) {
            s.Tone(b, 0.45f * k, 0.42f, 440, 440, 0.4f, Wave::kSaw, 0.02f, 0.5f);
            s.Tone(b, 0.45f * k, 0.42f, 554, 554, 0.3f, Wave::kSaw, 0.02f, 0.5f);
        }
        LowPass(b, 1800);
        // The last call ends at 1.77 seconds; the rest of the three-second buffer is there for the
        // echoes to die away in.
        Echo(b, 0.23f, 0.45f, 0.6f);
        Save(out, "ALARM", b, 0.35f);
    }
    {
        Synth s(102);  // steel groaning under load
        Buffer b = Synth::Silence(3.0f);
        float phase = 0, y = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = i / 22050.0f;
            const float f = 70 + 25 * std::sin(2 * kPi * 0.4f * t) + 15 * std::sin(2 * kPi * 3.1f * t);
            phase += f / 22050.0f;
            // Turns the running phase into a sawtooth from -1 to 1; only its fractional part
            // counts, so phase may grow without being wrapped.
            const float saw = 2 * (phase - std::floor(phase)) - 1;
            const float rough = 0.6f + 0.4f * s.Noise();
            // A one-pole low-pass: y moves 8 percent of the way to its target at each sample,
            // which dulls content above roughly 290 Hz. y must therefore live outside the loop.
            y += 0.08f * (saw * rough - y);
            // Half a sine over the buffer, silent at both ends and loudest at 1.5 seconds. The 3.0
            // has to match the length given to Silence, or the groan would end abruptly or turn
            // negative.
            const float env = std::sin(kPi * t / 3.0f);
            b[i] = y * env;
        }
        s.BandNoise(b, 0.2f, 2.6f, 0.4f, 900, 1400, 12, 0.5f, 1);
        Echo(b, 0.31f, 0.4f, 0.5f);
        Save(out, "CREAK", b, 0.4f);
    }
}
