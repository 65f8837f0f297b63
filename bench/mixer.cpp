// The cost of the effects mixer: 32 voices of mixed layouts summed into one
// second of 44100 Hz stereo, in the output's 1024-frame blocks. The
// "core_%" counter is the share of one core that mixing takes in real time
// (time to mix one second / one second).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/mixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

struct Layout {
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
};

// A second of a tone in the layout's own bytes.
std::vector<uint8_t> Tone(const Layout& layout, double hertz) {
    const int frames = static_cast<int>(layout.rate);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < frames; ++i) {
        const double v = std::sin(2.0 * M_PI * hertz * i / layout.rate) * 0.3;
        for (int c = 0; c < layout.channels; ++c) {
            if (layout.bits == 8) {
                bytes.push_back(static_cast<uint8_t>(128 + std::lrint(v * 127)));
            } else {
                const auto s = static_cast<int16_t>(std::lrint(v * 32767));
                bytes.push_back(static_cast<uint8_t>(s & 0xff));
                bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xff));
            }
        }
    }
    return bytes;
}

void MixThirtyTwoVoices(benchmark::State& state) {
    const Layout layouts[] = {{1, 22050, 16}, {1, 11025, 8}, {2, 44100, 16}, {1, 44100, 16}, {2, 22050, 8}};
    platform::Mixer mixer(kRate);
    std::vector<std::unique_ptr<platform::SoundBuffer>> waves;
    std::vector<std::unique_ptr<platform::SoundBuffer>> voices;
    for (int i = 0; i < 5; ++i) {
        const Layout& l = layouts[i];
        const auto bytes = Tone(l, 220.0 * (i + 1));
        platform::PcmFormat format;
        format.channels = l.channels;
        format.samplesPerSecond = l.rate;
        format.bitsPerSample = l.bits;
        waves.push_back(mixer.CreateBuffer(format, bytes.data(), static_cast<uint32_t>(bytes.size())));
    }
    for (int i = 0; i < 32; ++i) {
        auto voice = mixer.Duplicate(*waves[i % waves.size()]);
        voice->SetVolume(-(i * 97) % 2500);
        voice->SetPan((i * 613) % 4001 - 2000);
        voice->Play(true);
        voices.push_back(std::move(voice));
    }
    std::vector<int16_t> out(2 * kBlock);
    for (auto _ : state) {
        for (int left = kRate; left > 0; left -= kBlock) {
            mixer.Mix(out.data(), left < kBlock ? left : kBlock);
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    // Each iteration is one second of sound: seconds per iteration x 100.
    state.counters["core_%"] =
        benchmark::Counter(0.01, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixThirtyTwoVoices)->Unit(benchmark::kMillisecond);

}  // namespace
