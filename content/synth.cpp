/*
 * Builds sound effects as mono float buffers. A buffer starts as silence, the Synth methods add
 * tones and noise into it at given start times, and the free functions at the end rework a whole
 * buffer in place. Layers sum without clipping, and whatever would run past the end of the buffer
 * is dropped. Both noise methods draw on one generator state, so for a given seed the order of
 * calls also shapes the result.
 */
#include "content/synth.h"

#include <algorithm>
#include <cmath>

#include "content/wav_writer.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(kSampleRate);

// Subtracting the end value and rescaling pins the decay to 1 at u = 0 and 0 at u = 1; a bare
// exponential of sharpness 3 would stop near 0.05. Sharpness must not be 0, which would make the
// divisor 0.
float Envelope(float t, float length, float attack, float sharpness) {
    if (t < attack) return t / attack;
    const float u = (t - attack) / std::max(1e-6f, length - attack);
    // Exponential decay reaching exactly 0 at the end.
    const float e = std::exp(-sharpness * u);
    const float end = std::exp(-sharpness);
    return std::max(0.0f, (e - end) / (1.0f - end));
}

float Osc(Wave w, float phase) {
    const float p = phase - std::floor(phase);
    switch (w) {
        case Wave::kSine: return std::sin(2 * kPi * p);
        case Wave::kSquare: return p < 0.5f ? 0.8f : -0.8f;
        case Wave::kSaw: return 2 * p - 1;
        case Wave::kTriangle: return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

}  // namespace

float Synth::Noise() {
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat soonest, so they are dropped; the upper 24 bits over
    // 2^23 give 0 to just under 2.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

Buffer Synth::Silence(float seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0f); }

void Synth::Tone(Buffer& b, float start, float length, float f0, float f1, float amp, Wave wave,
                 float attack, float sharpness) {
    const size_t s0 = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    float phase = 0;
    for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        const float t = i / kRate;
        // Equal times give equal ratios: a sweep from 200 to 800 Hz passes 400 halfway. Neither
        // frequency may be 0.
        const float f = f0 * std::pow(f1 / f0, t / length);
        // Summing the steps keeps the wave continuous while f changes.
        phase += f / kRate;
        b[s0 + i] += amp * Envelope(t, length, attack, sharpness) * Osc(wave, phase);
    }
}

void Synth::Noise(Buffer& b, float start, float length, float amp, float c0, float c1, float attack,
                  float sharpness) {
    const size_t s0 = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    float y = 0;
    for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        const float t = i / kRate;
        const float cutoff = c0 * std::pow(c1 / c0, t / length);
        const float a = 1.0f - std::exp(-2 * kPi * cutoff / kRate);
        y += a * (Noise() - y);
        b[s0 + i] += amp * Envelope(t, length, attack, sharpness) * y;
    }
}

void Synth::BandNoise(Buffer& b, float start, float length, float amp, float f0, float f1, float q,
                      float attack, float sharpness) {
    const size_t s0 = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    float low = 0, band = 0;  // state-variable filter
    for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        const float t = i / kRate;
        const float f = f0 * std::pow(f1 / f0, t / length);
        // The cap, 3675 Hz, holds k at 2 * sin(pi / 6) = 1 or less, since this filter turns
        // unstable as k grows.
        const float k = 2 * std::sin(kPi * std::min(f, kRate / 6) / kRate);
        const float in = Noise();
        low += k * band;
        const float high = in - low - band / q;
        band += k * high;
        b[s0 + i] += amp * Envelope(t, length, attack, sharpness) * band;
    }
}

void LowPass(Buffer& b, float cutoff) {
    const float a = 1.0f - std::exp(-2 * kPi * cutoff / kRate);
    float y = 0;
    for (float& s : b) s = (y += a * (s - y));
}

void HighPass(Buffer& b, float cutoff) {
    const float a = 1.0f - std::exp(-2 * kPi * cutoff / kRate);
    float y = 0;
    for (float& s : b) {
        y += a * (s - y);
        s -= y;
    }
}

void Echo(Buffer& b, float delay, float feedback, float mix) {
    const size_t d = static_cast<size_t>(delay * kRate);
    Buffer wet(b.size(), 0.0f);
    // Feeding wet back makes the echo repeat: with feedback 0.5, an impulse of 1 returns as 0.5,
    // 0.25, 0.125.
    for (size_t i = d; i < b.size(); ++i) wet[i] = (b[i - d] + wet[i - d]) * feedback;
    for (size_t i = 0; i < b.size(); ++i) b[i] += mix * wet[i];
}

void FadeEnds(Buffer& b, float inSeconds, float outSeconds) {
    const size_t in = std::min(b.size(), static_cast<size_t>(inSeconds * kRate));
    const size_t out = std::min(b.size(), static_cast<size_t>(outSeconds * kRate));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / out;
}

void Drive(Buffer& b, float amount) {
    for (float& s : b) s = std::tanh(s * amount) / std::tanh(amount);
}

void MakeLoop(Buffer& b, float crossfadeSeconds) {
    // At most half the buffer, so the tail being read is never overwritten.
    const size_t n = std::min(b.size() / 2, static_cast<size_t>(crossfadeSeconds * kRate));
    const size_t keep = b.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        // At i = 0 this is purely b[keep], the sample that followed the new last one, so the wrap
        // is continuous.
        b[i] = b[i] * t + b[keep + i] * (1 - t);
    }
    b.resize(keep);
}
