// A whole random level on the shipped definitions, as New Random makes it.
// Every try looks at the occupied rectangles of its rows, and the fuller the
// level the more tries fail: the second benchmark follows the anywhere pass
// from Any = 50 to 300 with the other classes at their start values.
#include <benchmark/benchmark.h>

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

void BM_RandomLevelWithTheStartValues(benchmark::State& state) { Generate(state, 150); }
BENCHMARK(BM_RandomLevelWithTheStartValues)->Unit(benchmark::kMillisecond);

void BM_RandomLevelByAny(benchmark::State& state) { Generate(state, static_cast<int32_t>(state.range(0))); }
BENCHMARK(BM_RandomLevelByAny)->DenseRange(50, 300, 50)->Unit(benchmark::kMillisecond);

}  // namespace
