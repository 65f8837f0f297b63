// The four colour maps computed from a mixed palette, as on a first start
// without "CMaps.dat".
#include <benchmark/benchmark.h>

#include "assets/colour_maps.h"

namespace {

platform::Palette MixedPalette() {
    platform::Palette palette;
    uint32_t state = 2024;
    for (platform::Colour& colour : palette) {
        // Unsigned arithmetic wraps at 32 bits, so the fixed seed gives the same palette on every
        // run. The first step yields the bytes 7, 220 and 62; the lowest byte is left out because
        // it repeats after 256 steps.
        state = state * 1103515245 + 12345;
        colour = {static_cast<uint8_t>(state >> 24), static_cast<uint8_t>(state >> 16),
                  static_cast<uint8_t>(state >> 8)};
    }
    // Set after the loop, which would otherwise overwrite it.
    palette[kTransparentIndex] = {255, 0, 255};
    return palette;
}

void BM_FourColourMaps(benchmark::State& state) {
    const platform::Palette palette = MixedPalette();
    for (auto _ : state) {
        // Built inside the loop so that its cost is timed too, once for all four maps.
        const cNearestColour nearest(palette);
        auto trans20 = ComputeTranslucencyMap(palette, nearest, 0.2);
        auto trans40 = ComputeTranslucencyMap(palette, nearest, 0.4);
        auto light = ComputeLightMap(palette, nearest);
        auto gray = ComputeGrayMap(palette, nearest);
        benchmark::DoNotOptimize(trans20.data());
        benchmark::DoNotOptimize(trans40.data());
        benchmark::DoNotOptimize(light.data());
        benchmark::DoNotOptimize(gray.data());
    }
}
BENCHMARK(BM_FourColourMaps)->Unit(benchmark::kMillisecond);

}  // namespace
