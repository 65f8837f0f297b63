// The frame's growth with the level: a frame of two players on the demo
// level and on the demo level with its records there ten times over, timed
// one after the other in the same run. Idle: both players standing, nobody
// pressing anything; busy: both flying up on their jetpacks through a
// hundred bullets and fifty effects. "growth" is the median frame of the
// full level over that of the demo level.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/frame_times.h"
#include "services/play_state.h"
#include "tests/support/play_scenes.h"

namespace {

constexpr int kCopies = 10;
constexpr int kFrames = 1500;

template <typename Scene>
void CompareLevels(benchmark::State& state, const char* name, std::unique_ptr<Scene> (*make)(int copies)) {
    double median[2] = {0, 0};
    for (auto _ : state) {
        int which = 0;
        for (int copies : {1, kCopies}) {
            std::unique_ptr<Scene> scene = make(copies);
            cFrameTimes times(kFrames);
            for (int i = 0; i < kFrames; ++i) times.Time([&] { scene->Frame(); });
            times.Report(state);
            int near = 0;
            for (cList* list : {gLists.background1, gLists.background2, gLists.scenery1, gLists.scenery2,
                                gLists.scenery3, gLists.structure, gLists.stairs, gLists.bubble, gLists.bonus,
                                gLists.hazard, gLists.quorvane, gLists.parts, gLists.effect, gLists.player})
                near += CountObjects(list);
            state.counters[copies == 1 ? "demo_near" : "full_near"] = near;
            median[which++] = state.counters["p50_us"];
            state.counters[std::string(which == 1 ? "demo" : "full") + "_p99_us"] = state.counters["p99_us"];
        }
    }
    state.counters["demo_p50_us"] = median[0];
    state.counters["full_p50_us"] = median[1];
    state.counters["growth"] = median[1] / median[0];
    state.SetLabel(name);
}

void BM_IdleTwoPlayerFrame(benchmark::State& state) {
    CompareLevels<cQuietScene>(state, "idle", [](int copies) { return std::make_unique<cQuietScene>(KQ_DATA_DIR, copies); });
}
BENCHMARK(BM_IdleTwoPlayerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BusyTwoPlayerFrame(benchmark::State& state) {
    CompareLevels<cBusyScene>(state, "busy",
                              [](int copies) { return std::make_unique<cBusyScene>(KQ_DATA_DIR, 2, copies); });
}
BENCHMARK(BM_BusyTwoPlayerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
