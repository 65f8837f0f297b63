// The activation pass runs every frame; its cost must follow what is near
// the view, not how many objects the level holds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "assets/images.h"
#include "core/positionable.h"
#include "defs/parse.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "objects/screen_surfaces.h"
#include "platform/headless/headless.h"
#include "play/play_mode.h"
#include "play/play_reset.h"
#include "services/play_state.h"
#include "services/report.h"
#include "sound/sound.h"
#include "world/activation.h"
#include "world/camera.h"
#include "world/game_object.h"
#include "world/type_table.h"

namespace {

struct cBenchWorld {
    platform::HeadlessMachine machine;
    std::unique_ptr<cSurface> field = std::make_unique<cGameSurface>(254);
    std::unique_ptr<cSurface> back = std::make_unique<cBackSurface>();
    cList* entries = nullptr;

    explicit cBenchWorld(int objects) {
        machine.Install();
        gSound.soundOff = 1;
        InstallTypeTable();
        (new cBMP("R", 20, 20, 254))->InsertFirst(&gImages.list);
        const std::string text = "TYPE=GAME SCENERY 2;NAME=VINE;IMAGE=R;TYPE=FALLING;NAME=STONE;IMAGE=R;";
        EndOnFailure(ParseBuffer(text.data(), text.size(), "WATER.KQS", entries));
        EndOnFailure(LoadDefinitions(entries));
        gSurfaces.playField = field.get();
        gSurfaces.background = back.get();
        gPositionables.playField = field.get();
        ResetScroll();
        cProperties* vine = FindProperties("GAME SCENERY 2", "VINE");
        cProperties* stone = FindProperties("FALLING", "STONE");
        // One object every 4 pixels of height from the bottom up: a bigger
        // level is a taller stack of the same density, so the same number
        // of objects is near a view low in the shaft.
        for (int i = 0; i < objects; ++i) CreateObject(40 + i * 97 % 480, i * 4, i % 2 ? vine : stone, false);
        ActivationPass();
    }
    ~cBenchWorld() {
        gSurfaces = cSurfaces{};
        ResetPlayFloor();
        cList::DeleteAll(entries);
        platform::gMachine = platform::Machine{};
    }
};

// The view still, as in play between two camera moves: the same objects
// stay near it and the waiting lists are only looked at by their fronts.
void BM_ActivationPassStill(benchmark::State& state) {
    cBenchWorld world(static_cast<int>(state.range(0)));
    SetScroll(cFixed(1000));
    for (auto _ : state) ActivationPass();
    state.counters["active"] = 0;
    for (cList* n = gLists.hazard; n; n = n->Next()) state.counters["active"] += 1;
    for (cList* n = gLists.scenery2; n; n = n->Next()) state.counters["active"] += 1;
}
BENCHMARK(BM_ActivationPassStill)->Arg(500)->Arg(5000);

// The camera rising a pixel at a time over the first 1500 rows (then back
// down, as the editor may scroll), objects entering and leaving.
void BM_ActivationPassRising(benchmark::State& state) {
    cBenchWorld world(static_cast<int>(state.range(0)));
    int scroll = 0;
    for (auto _ : state) {
        scroll = scroll >= 1500 ? 0 : scroll + 1;
        SetScroll(cFixed(scroll));  // runs the pass
    }
}
BENCHMARK(BM_ActivationPassRising)->Arg(500)->Arg(5000);

}  // namespace
