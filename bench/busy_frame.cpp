// A busy frame of play with the game's own pictures and sounds: eight
// players with their controllers flying up on their jetpacks, about a
// hundred bullets and ninety effects in the air with an explosion's ripple
// now and then, some three hundred placed objects near the view and the
// camera rising after the players. One iteration is one frame.
#include <benchmark/benchmark.h>

#include "bench/frame_times.h"
#include "core/list.h"
#include "display/surfaces.h"
#include "services/play_state.h"
#include "tests/support/play_scenes.h"
#include "world/player.h"

namespace {

// 2000 frames: half a minute of play, the view rising about 2500 rows, far
// from the top where the game would be won.
constexpr int kFrames = 2000;

void BM_BusyFrame(benchmark::State& state) {
    cBusyScene scene(KQ_DATA_DIR);
    cFrameTimes times(kFrames);
    double bullets = 0, effects = 0, players = 0;
    const int startScroll = gSurfaces.playField->ScrollPosition();
    for (auto _ : state) {
        times.Time([&] { scene.Frame(); });
        bullets += CountObjects(gLists.hazard);
        effects += CountObjects(gLists.effect);
        players += CountObjects(gLists.player);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["hazards"] = bullets / frames;
    state.counters["effects"] = effects / frames;
    state.counters["players"] = players / frames;
    state.counters["rise_px"] = gSurfaces.playField->ScrollPosition() - startScroll;
    times.Report(state);
}
BENCHMARK(BM_BusyFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The same frames without the render: the camera and the world update.
void BM_BusyWorldUpdate(benchmark::State& state) {
    cBusyScene scene(KQ_DATA_DIR);
    cFrameTimes times(kFrames);
    for (auto _ : state) times.Time([&] { scene.UpdateOnly(); });
    times.Report(state);
}
BENCHMARK(BM_BusyWorldUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
