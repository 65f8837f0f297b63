// The sounds tell who did what: a turret's shot is heard as unlike the
// player's, in pitch and in body; the kick is a full, low blow; the mine
// and the rocket each explode with a sound of their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/content/definitions.h"

namespace {

constexpr double kPi = 3.14159265358979;

Wave Load(const std::string& name) {
    Wave w;
    EXPECT_TRUE(ReadWave(DataFolder() / "Wav" / (name + ".WAV"), w)) << name;
    return w;
}

// The power spectrum of the first 4096 samples (zero padded), Hann
// windowed: bin k is k * rate / 4096 Hz.
std::vector<double> Power(const Wave& w) {
    constexpr size_t kN = 4096;
    std::vector<std::complex<double>> a(kN);
    for (size_t i = 0; i < kN && i < w.samples.size(); ++i)
        a[i] = w.samples[i] / 32768.0 * (0.5 - 0.5 * std::cos(2 * kPi * i / (kN - 1)));
    for (size_t i = 1, j = 0; i < kN; ++i) {
        size_t bit = kN >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= kN; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * kPi / len);
        for (size_t i = 0; i < kN; i += len) {
            std::complex<double> t = 1;
            for (size_t k = 0; k < len / 2; ++k, t *= step) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * t;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> power(kN / 2);
    for (size_t k = 0; k < kN / 2; ++k) power[k] = std::norm(a[k]);
    return power;
}

double Hz(const Wave& w, size_t bin) { return bin * double(w.rate) / 4096; }

// Where the sound's power lies on average, in Hz.
double Centroid(const Wave& w) {
    const std::vector<double> p = Power(w);
    double sum = 0, weighted = 0;
    for (size_t k = 1; k < p.size(); ++k) sum += p[k], weighted += p[k] * Hz(w, k);
    return weighted / sum;
}

// The share of power in each octave from 31 Hz up to 8 kHz and above.
std::vector<double> Octaves(const Wave& w) {
    const std::vector<double> p = Power(w);
    std::vector<double> bands(9, 0.0);
    double total = 0;
    for (size_t k = 1; k < p.size(); ++k) {
        const int band = std::clamp(static_cast<int>(std::floor(std::log2(Hz(w, k) / 31.25))), 0, 8);
        bands[static_cast<size_t>(band)] += p[k];
        total += p[k];
    }
    for (double& b : bands) b /= total;
    return bands;
}

// How alike two spectra are: the cosine of their octave shares, 1 alike.
double Likeness(const Wave& a, const Wave& b) {
    const std::vector<double> x = Octaves(a), y = Octaves(b);
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i < x.size(); ++i) xy += x[i] * y[i], xx += x[i] * x[i], yy += y[i] * y[i];
    return xy / std::sqrt(xx * yy);
}

double Seconds(const Wave& w) { return double(w.samples.size()) / w.rate; }

void Print(const char* what, double value) {
    if (std::getenv("KQ_PRINT_SOUNDS")) std::printf("%s: %.3f\n", what, value);
}

}  // namespace

TEST(Sounds, ATurretsShotIsLowerAndHeavierThanThePlayers) {
    const Wave player = Load("SHOT"), turret = Load("TURRET_SHOT");
    Print("player's shot centroid Hz", Centroid(player));
    Print("turret's shot centroid Hz", Centroid(turret));
    Print("shots' likeness", Likeness(player, turret));
    EXPECT_GT(Centroid(player), 2 * Centroid(turret));
    EXPECT_LT(Likeness(player, turret), 0.5);
    EXPECT_GT(Seconds(turret), Seconds(player));
}

// The loudness (root mean square) of the samples from `from` to `to` seconds.
double Loudness(const Wave& w, double from, double to) {
    const size_t a = static_cast<size_t>(from * w.rate), b = std::min(w.samples.size(), static_cast<size_t>(to * w.rate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(w.samples[i]) * w.samples[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

TEST(Sounds, TheKickIsAFullLowBlowOfAThirdOfASecond) {
    const Wave kick = Load("KICK");
    const std::vector<double> octaves = Octaves(kick);
    const double body = Loudness(kick, 0.15, 0.3) / Loudness(kick, 0, 0.15);
    Print("kick seconds", Seconds(kick));
    Print("kick share below 125 Hz", octaves[0] + octaves[1] + octaves[2]);
    Print("kick's body from 0.15 to 0.3 s against its first 0.15 s", body);
    EXPECT_GE(Seconds(kick), 0.3);
    EXPECT_LE(Seconds(kick), 0.45);
    // Its power lies low, and the body carries on after the slap.
    EXPECT_GT(octaves[0] + octaves[1] + octaves[2], 0.5);
    EXPECT_GT(body, 0.25);
}

TEST(Sounds, MinesAndRocketsExplodeEachWithTheirOwnSound) {
    const std::vector<Definition> defs = ReadDefinitions(DataFolder() / "WATER.KQS");
    auto explosion = [&](const char* type) {
        for (const Definition& d : defs) {
            if (d.type != type) continue;
            bool exploding = false;
            for (const Entry& e : d.entries) {
                if (e.key == "SOUNDSEQUENCE") exploding = e.value == "EXPLODE";
                else if (exploding && e.key == "SOUND") return e.value;
            }
        }
        return std::string();
    };
    const std::string mine = explosion("MINE"), rocket = explosion("ROCKET");
    ASSERT_FALSE(mine.empty());
    ASSERT_FALSE(rocket.empty());
    EXPECT_NE(mine, rocket);
    for (const std::string& other : {explosion("TURRET"), explosion("THUMPER"), explosion("INFLAMABLE")}) {
        EXPECT_NE(mine, other);
        EXPECT_NE(rocket, other);
    }
    const Wave m = Load(mine), r = Load(rocket);
    Print("mine blast centroid Hz", Centroid(m));
    Print("rocket blast centroid Hz", Centroid(r));
    Print("blasts' likeness", Likeness(m, r));
    EXPECT_LT(Likeness(m, r), 0.9);
}
