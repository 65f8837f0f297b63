/*
 * Times three software blits on 8-bit surfaces. Surfaces and maps are filled by formula before the
 * timed loop, so runs are repeatable and setup costs nothing in the result. After each blit the
 * pixel pointer is handed to the benchmark library and memory is clobbered, which stops the
 * compiler from dropping the writes.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "display/blit.h"

namespace {

platform::Surface8 Pattern(int width, int height) {
    platform::Surface8 s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.Row(y)[x] = uint8_t((x * 7 + y * 13) % 256);
    return s;
}

std::vector<uint8_t> Map() {
    std::vector<uint8_t> map(256 * 256);
    // The high byte and the low byte of the index are halved separately and added, so entry 10 *
    // 256 + 20 holds 5 + 10 = 15. The largest sum is 127 + 127 = 254, which fits a byte.
    for (int i = 0; i < 256 * 256; ++i) map[i] = uint8_t((i >> 8) / 2 + (i & 255) / 2);
    return map;
}

// A turned and enlarged 64 x 64 object, as a spinning crate or turret.
void BM_RotateScale64(benchmark::State& state) {
    const platform::Surface8 src = Pattern(64, 64);
    platform::Surface8 dst(640, 480);
    const cFixed angle = cFixed::FromReal(21.5);
    const cFixed scale = cFixed::FromReal(1.25);
    for (auto _ : state) {
        RotateScale(dst, {280, 200, 380, 300}, src, 330, 250, angle, scale, 254);
        benchmark::DoNotOptimize(dst.Pixels());
        benchmark::ClobberMemory();
    }
    // Items are the pixels of the 100 x 100 destination rectangle, not the 64 x 64 source.
    state.SetItemsProcessed(state.iterations() * 100 * 100);
}
BENCHMARK(BM_RotateScale64);

void BM_RotateScaleMapped64(benchmark::State& state) {
    const platform::Surface8 src = Pattern(64, 64);
    platform::Surface8 dst(640, 480);
    const std::vector<uint8_t> map = Map();
    const cFixed angle = cFixed::FromReal(21.5);
    for (auto _ : state) {
        RotateScaleMapped(dst, {280, 200, 380, 300}, src, 330, 250, angle, cFixed(1), map.data());
        benchmark::DoNotOptimize(dst.Pixels());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100 * 100);
}
BENCHMARK(BM_RotateScaleMapped64);

// The whole play field through a translucency map.
void BM_MapCopy560x480(benchmark::State& state) {
    const platform::Surface8 src = Pattern(560, 480);
    // Filled once only; later iterations draw over the previous result.
    platform::Surface8 dst = Pattern(640, 480);
    const std::vector<uint8_t> map = Map();
    for (auto _ : state) {
        MapCopy(dst, {40, 0, 600, 480}, src, {0, 0, 560, 480}, map.data());
        benchmark::DoNotOptimize(dst.Pixels());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 560 * 480);
}
BENCHMARK(BM_MapCopy560x480);

}  // namespace
