// Loading a level of thousands of placed objects, as the editor does after
// every play and when a document opens.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assets/images.h"
#include "bench/shipped_game.h"
#include "core/positionable.h"
#include "defs/parse.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "levels/level_file.h"
#include "objects/screen_surfaces.h"
#include "platform/headless/headless.h"
#include "play/play_mode.h"
#include "play/play_reset.h"
#include "services/report.h"
#include "sound/sound.h"
#include "world/camera.h"
#include "world/type_table.h"

namespace {

// Loads the level text, as a file, once per iteration; the objects are
// deleted again outside the timing.
void TimeLoads(benchmark::State& state, const std::string& level, const char* name) {
    std::FILE* file = std::tmpfile();
    std::fwrite(level.data(), 1, level.size(), file);
    for (auto _ : state) {
        std::rewind(file);
        EndOnFailure(LoadLevel(file, name, 0));
        state.PauseTiming();
        DeleteAllObjects();
        state.ResumeTiming();
    }
    std::fclose(file);
}

void BM_LoadLevel(benchmark::State& state) {
    platform::HeadlessMachine machine;
    machine.Install();
    gSound.soundOff = 1;
    InstallTypeTable();
    (new cBMP("R", 20, 20, 254))->InsertFirst(&gImages.list);
    std::string definitions;
    // A definition list of a realistic length, searched for every record.
    for (int i = 0; i < 150; ++i) definitions += "TYPE=GAME SCENERY 1;NAME=FILLER" + std::to_string(i) + ";IMAGE=R;";
    definitions +=
        "TYPE=GAME SCENERY 2;NAME=VINE;IMAGE=R;TYPE=STRUCTURE;NAME=LEDGE;IMAGE=R;LINE=-10,0,10,0;"
        "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;IMAGE=R;TYPE=FALLING;NAME=STONE;IMAGE=R;";
    cList* entries = nullptr;
    EndOnFailure(ParseBuffer(definitions.data(), definitions.size(), "WATER.KQS", entries));
    EndOnFailure(LoadDefinitions(entries));
    auto field = std::make_unique<cGameSurface>(254);
    auto back = std::make_unique<cBackSurface>();
    gSurfaces.playField = field.get();
    gSurfaces.background = back.get();
    gPositionables.playField = field.get();
    ResetScroll();

    const int objects = static_cast<int>(state.range(0));
    std::string level = "TYPE=KROMBIT LEVEL;VERSION=3;\n";
    const char* kinds[] = {"TYPE=GAME SCENERY 2;NAME=VINE;", "TYPE=STRUCTURE;NAME=LEDGE;",
                           "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;", "TYPE=FALLING;NAME=STONE;"};
    for (int i = 0; i < objects; ++i) {
        level += kinds[i % 4];
        level += "X=" + std::to_string(40 + i % 480) + ";Y=" + std::to_string(i * 20000 / objects) + ";\n";
    }
    TimeLoads(state, level, "bench.kql");
    gSurfaces = cSurfaces{};
    ResetPlayFloor();
    cList::DeleteAll(entries);
    platform::gMachine = platform::Machine{};
}
BENCHMARK(BM_LoadLevel)->Arg(5000)->Unit(benchmark::kMillisecond);

// The shipped demo level's records over and over, in the file's own order
// (each type's objects below, near and above the view, as a save writes
// them), until the level holds the given number of objects: the order in
// which a real level's objects reach the waiting lists.
std::string RepeatedDemo(int objects) {
    std::ifstream in("demo.kql");
    std::string line, header;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        if (line.rfind("TYPE=KROMBIT LEVEL", 0) == 0) header = line + "\n";
        else if (!line.empty()) lines.push_back(line + "\n");
    }
    std::string level = header;
    for (int i = 0; i < objects; ++i) level += lines[static_cast<size_t>(i) % lines.size()];
    return level;
}

void BM_LoadRepeatedDemoLevel(benchmark::State& state) {
    cShippedGame game;
    TimeLoads(state, RepeatedDemo(static_cast<int>(state.range(0))), "repeated.kql");
}
BENCHMARK(BM_LoadRepeatedDemoLevel)->Arg(5000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
