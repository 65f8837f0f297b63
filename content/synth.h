#pragma once
// A small deterministic synthesiser for the sound effects: oscillators with
// pitch sweeps, seeded noise, simple filters and envelopes, all mixed into
// float buffers at 22050 Hz. The same seed always gives the same sound.

#include <cstdint>
#include <vector>

using Buffer = std::vector<float>;

enum class Wave { kSine, kSquare, kSaw, kTriangle };

class Synth {
public:
    explicit Synth(uint32_t seed) : state_(seed) {}

    // -1..1, white.
    float Noise();

    static Buffer Silence(float seconds);
    // A tone from f0 to f1 (exponential sweep) starting at `start` seconds,
    // with a linear attack and an exponential decay to silence at the end.
    void Tone(Buffer& b, float start, float length, float f0, float f1, float amp, Wave wave,
              float attack = 0.005f, float decaySharpness = 3.0f);
    // Noise through a one-pole low-pass whose cutoff sweeps from c0 to c1 Hz.
    void Noise(Buffer& b, float start, float length, float amp, float c0, float c1,
               float attack = 0.002f, float decaySharpness = 4.0f);
    // Noise through a resonant band-pass at f0..f1 Hz (q about 2..20).
    void BandNoise(Buffer& b, float start, float length, float amp, float f0, float f1, float q,
                   float attack = 0.002f, float decaySharpness = 3.0f);

private:
    uint32_t state_;
};

void LowPass(Buffer& b, float cutoff);
void HighPass(Buffer& b, float cutoff);
// A feedback echo: delay in seconds, feedback 0..1.
void Echo(Buffer& b, float delay, float feedback, float mix);
// Short fades at both ends so that no sound starts or stops with a click.
void FadeEnds(Buffer& b, float inSeconds = 0.003f, float outSeconds = 0.01f);
// Soft saturation for grit; keeps the peak below 1.
void Drive(Buffer& b, float amount);
// Mixes the end into the start so that a looping buffer has no seam.
void MakeLoop(Buffer& b, float crossfadeSeconds);
