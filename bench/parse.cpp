// Reading a definition file of about 1 MB held in memory, with the entry
// list built and freed each time, and the readers over such a list.

#include <benchmark/benchmark.h>

#include <string>

#include "core/shapes.h"
#include "defs/parse.h"
#include "services/report.h"

namespace {

// Definition-like text: comments, blank lines, layout as written by hand.
std::string DefinitionText(size_t size) {
    std::string text;
    for (int i = 0; text.size() < size; ++i) {
        const std::string n = std::to_string(i);
        text += "# object " + n + "\n";
        text += "TYPE = Hazard;\nNAME = Rocket " + n + ";\n";
        text += "LABEL = FLY;\n  FRAME = ROCKET_" + n + ";  DELAY = 0.05;\n";
        text += "SPOT = " + std::to_string(i % 40) + ", -" + std::to_string(i % 17) + ";\n";
        text += "RADIUS = 6;\nON PLATFORM = yes;\n*MAX_SPEED = 120.5;\n*DAMAGE=3;\n\n";
    }
    return text;
}

void BM_ParseDefinitionText(benchmark::State& state) {
    const std::string text = DefinitionText(1 << 20);
    cList* list = nullptr;
    for (auto _ : state) {
        EndOnFailure(ParseBuffer(text.data(), text.size(), "WATER.KQS", list));
        benchmark::DoNotOptimize(list);
        cList::DeleteAll(list);
        list = nullptr;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseDefinitionText)->Unit(benchmark::kMillisecond);

void BM_ReadersOverOneDefinition(benchmark::State& state) {
    const std::string text = DefinitionText(200);
    cList* list = nullptr;
    EndOnFailure(ParseBuffer(text.data(), text.size(), "WATER.KQS", list));
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindFixed(list, "*MAX_SPEED", cFixed(0)));
        benchmark::DoNotOptimize(FindInt(list, "*DAMAGE", 0));
        benchmark::DoNotOptimize(FindBool(list, "ONPLATFORM", 0));
        cList* spots = nullptr;
        FindSpots(list, "SPOT", spots);
        cList::DeleteAll(spots);
    }
    cList::DeleteAll(list);
}
BENCHMARK(BM_ReadersOverOneDefinition);

}  // namespace
