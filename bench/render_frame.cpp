// The frame render: a scrolling play field full of objects, a frame in
// which nothing moved (the tile maps make that nearly free), and a quiet
// frame of real play, in which only the Quorvane, the bubbles and the
// level's hazards and scenery live.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "assets/images.h"
#include "bench/frame_times.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "display/surfaces.h"
#include "objects/animatable.h"
#include "platform/headless/headless.h"
#include "play/play_mode.h"
#include "play/play_reset.h"
#include "services/play_state.h"
#include "services/report.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "tests/support/fixture_data.h"
#include "tests/support/play_scenes.h"
#include "world/camera.h"
#include "world/update_world.h"

namespace {

struct cScene {
    platform::HeadlessMachine machine;
    std::filesystem::path folder;
    std::unique_ptr<cImage> block;

    explicit cScene(int objects) {
        machine.Install();
        ResetPlayFloor();
        char pattern[] = "/tmp/kqbench-XXXXXX";
        folder = mkdtemp(pattern);
        WriteFixtureDataFolder(folder);
        std::filesystem::current_path(folder);
        gPlay.windowed = 0;
        gPlay.notPlaying = 0;
        EndOnFailure(OpenFullScreenDisplay());
        EndOnFailure(LoadGameAssets());
        StartLevel();
        block = std::make_unique<cImage>(*FindImage("BLOCK"));  // the fixture data folder has it
        for (int i = 0; i < objects; ++i) {
            auto* o = new cAnimatable(nullptr);
            o->InsertLast(&gLists.hazard);
            o->SetImage(block.get());
            o->SetPosition(40 + (i * 37) % 480, 40 + (i * 53) % 440);
        }
        RenderFrame();
    }
    ~cScene() {
        EndLevel();
        FreeGameAssets();
        CloseDisplay();
        std::filesystem::remove_all(folder);
        platform::gMachine = platform::Machine{};
    }
};

void BM_ScrollingFrame300Objects(benchmark::State& state) {
    cScene scene(300);
    int step = 0;
    for (auto _ : state) {
        ++step;
        SetScroll(cFixed(step % 2000));
        for (cList* n = gLists.hazard; n; n = n->Next()) {
            auto* o = static_cast<cAnimatable*>(n);
            o->SetPosition(o->x + ((step & 1) ? 1 : -1), o->y + 1);
        }
        UpdateList(gLists.hazard);
        RenderFrame();
    }
}
BENCHMARK(BM_ScrollingFrame300Objects)->Unit(benchmark::kMicrosecond);

void BM_StillFrame(benchmark::State& state) {
    cScene scene(300);
    cFrameTimes times(1 << 20);
    for (auto _ : state) {
        times.Time([] {
            UpdateList(gLists.hazard);
            RenderFrame();
        });
    }
    times.Report(state);
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMicrosecond);

// A whole frame of the play loop on the demo level with nobody moving.
void BM_QuietRealFrame(benchmark::State& state) {
    cQuietScene scene(KQ_DATA_DIR);
    cFrameTimes times(1 << 20);
    for (auto _ : state) times.Time([&] { scene.Frame(); });
    times.Report(state);
}
BENCHMARK(BM_QuietRealFrame)->Iterations(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
