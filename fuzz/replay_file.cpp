// Replay files: whatever loads as one walks to its end, step by step, with
// exactly the steps it counts and only input its participants' controllers
// can give; nothing else may crash or read beyond the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "replay/replay_reader.h"
#include "services/game_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cReplay replay;
    std::string why;
    if (!replay.Parse(std::vector<uint8_t>(data, data + size), why)) {
        if (why.empty()) abort();  // a refusal always says why
        return 0;
    }
    const cGameSetup& setup = replay.Header().setup;
    if (setup.participants.size() > 8) abort();
    cReplayCursor cursor(replay);
    cInputRecord record;
    int32_t steps = 0;
    while (cursor.Next(record)) {
        ++steps;
        if (!(FitInputToSetup(setup, record) == record)) abort();
    }
    if (steps != replay.Steps() || cursor.Step() != steps) abort();
    if (!replay.Cut() && replay.End().steps != steps) abort();
    return 0;
}
