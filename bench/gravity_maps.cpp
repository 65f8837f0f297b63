// Computing the ten maps of "Gravity.dat", and one ripple applied to the
// play field of the back buffer every frame.
#include <benchmark/benchmark.h>

#include "assets/gravity_maps.h"

namespace {

void BM_TenGravityMaps(benchmark::State& state) {
    for (auto _ : state) {
        for (const cGravityMapRecipe& recipe : kGravityMapRecipes) {
            auto map = ComputeGravityMap(recipe.radius, recipe.amplitude, recipe.phase, recipe.profile);
            benchmark::DoNotOptimize(map.data());
        }
    }
}
BENCHMARK(BM_TenGravityMaps)->Unit(benchmark::kMillisecond);

void BM_ApplyRipple150(benchmark::State& state) {
    const cGravityMapRecipe& recipe = kGravityMapRecipes[2];
    const auto map = ComputeGravityMap(recipe.radius, recipe.amplitude, recipe.phase, recipe.profile);
    platform::Surface8 backBuffer(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) backBuffer.Row(y)[x] = static_cast<uint8_t>(x ^ y);
    const platform::PixelRect playField{40, 0, 600, 480};
    // Centred on the play field, wholly inside it.
    const int x = 280 - 149, y = 240 - 149;
    for (auto _ : state) {
        ApplyGravityMap(backBuffer, playField, x, y, map.data(), map.size(), 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ApplyRipple150)->Unit(benchmark::kMicrosecond);

}  // namespace
