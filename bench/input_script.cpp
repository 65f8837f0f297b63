// A frame of a headless run's input script, for scripts of a few lines and
// of many thousands: a frame should cost what the steps around it cost.
#include <benchmark/benchmark.h>

#include <string>

#include "app/input_script.h"

namespace {

// lines steps, each holding a key for ten frames, one starting every
// fifth frame.
std::string ScriptOf(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        const int from = 1 + 5 * i;
        text += std::to_string(from) + "-" + std::to_string(from + 9) + " key " + std::to_string(i % 200) + "\n";
    }
    return text;
}

void BM_ScriptFrame(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const cInputScript script = cInputScript::Parse(ScriptOf(lines));
    platform::HeadlessMachine machine;
    machine.keyboard.Acquire();
    platform::KeyEvent events[64];
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (frame > 5 * lines) frame = 1;
        script.Apply(frame, machine);
        machine.keyboard.ReadEvents(events, 64);
    }
}
BENCHMARK(BM_ScriptFrame)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace
