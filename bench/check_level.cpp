// What a character cannot reach on foot in the shipped tower level: the
// check alone on the loaded level, as the editor's View menu runs it.
// The command line adds loading the game and the level to it.
#include <benchmark/benchmark.h>

#include "bench/shipped_game.h"
#include "levels/level_file.h"
#include "levels/reachability.h"
#include "services/report.h"

namespace {

void BM_CheckLevel(benchmark::State& state, const char* level) {
    cShippedGame game;
    EndOnFailure(LoadLevelFile(level, 0));
    int unreachable = 0;
    for (auto _ : state) {
        const cReachability r = CheckReachability();
        unreachable = r.unreachablePlatforms;
        benchmark::DoNotOptimize(r.topReachable);
    }
    state.counters["unreachable"] = unreachable;
}
BENCHMARK_CAPTURE(BM_CheckLevel, tower, "tower.kql")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckLevel, easy, "easy.kql")->Unit(benchmark::kMillisecond);

}  // namespace
