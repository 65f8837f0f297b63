// A whole random level on the shipped definitions, as New Random makes it.
// Every try looks at the occupied cells and rectangles of its layer, and the
// fuller the level the more tries fail: the second benchmark follows the
// anywhere pass from Any = 50 to 300 with the other classes at their start
// values; the third times levels of Any = 150 and 300 in turn, with the
// same seeds, and gives "growth", the median of 300 over that of 150.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/shipped_game.h"
#include "levels/random_level.h"
#include "world/type_table.h"

namespace {

// Placed objects, wherever the view has sorted them.
int CountPlaced() {
    int n = 0;
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row) {
        if (row->shared) continue;
        for (cList** list : {row->belowViewList, row->activeList, row->aboveViewList})
            for (cList* node = *list; node; node = node->Next()) ++n;
    }
    return n;
}

void Generate(benchmark::State& state, int32_t any) {
    cShippedGame game;
    ResetRandomLevelProperties();
    gRandomLevelProperties.any = any;
    uint32_t seed = 1;
    double placed = 0;
    for (auto _ : state) {
        kq::srand(seed++);
        GenerateRandomLevel();
        state.PauseTiming();
        placed += CountPlaced();
        DeleteAllObjects();
        state.ResumeTiming();
    }
    state.counters["objects"] = placed / static_cast<double>(state.iterations());
    ResetRandomLevelProperties();
}

void BM_RandomLevelAnyGrowth(benchmark::State& state) {
    cShippedGame game;
    constexpr int32_t kAny[] = {150, 300};
    std::vector<double> seconds[2];
    uint32_t seed = 1;
    for (auto _ : state) {
        for (int which = 0; which < 2; ++which) {
            ResetRandomLevelProperties();
            gRandomLevelProperties.any = kAny[which];
            kq::srand(seed);
            const auto start = std::chrono::steady_clock::now();
            GenerateRandomLevel();
            seconds[which].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            DeleteAllObjects();
        }
        ++seed;
    }
    double median[2];
    for (int which = 0; which < 2; ++which) {
        std::vector<double>& s = seconds[which];
        std::sort(s.begin(), s.end());
        median[which] = s[s.size() / 2];
        const char* name = which ? "any300" : "any150";
        state.counters[std::string(name) + "_min_us"] = s.front() * 1e6;
        state.counters[std::string(name) + "_p50_us"] = median[which] * 1e6;
    }
    state.counters["growth"] = median[1] / median[0];
    ResetRandomLevelProperties();
}
BENCHMARK(BM_RandomLevelAnyGrowth)->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_RandomLevelWithTheStartValues(benchmark::State& state) { Generate(state, 150); }
BENCHMARK(BM_RandomLevelWithTheStartValues)->Unit(benchmark::kMillisecond);

void BM_RandomLevelByAny(benchmark::State& state) { Generate(state, static_cast<int32_t>(state.range(0))); }
BENCHMARK(BM_RandomLevelByAny)->DenseRange(50, 300, 50)->Unit(benchmark::kMillisecond);

}  // namespace
