// Level files against the shipped definitions: the first byte says whether
// the rest is read as a level or pasted as the editor's clipboard, and the
// objects it places then live through a few frames of play.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_game.h"
#include "levels/level_file.h"
#include "world/type_table.h"

namespace {

bool NothingPlaced() {
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row)
        for (cList** list : {row->activeList, row->belowViewList, row->aboveViewList})
            if (*list) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGame();
    PrepareFuzzRun();
    if (size < 2) return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "rb");
    if (!file) return 0;
    // A file that is no level is refused with its message, and nothing of
    // it comes into the world.
    StartLevel();
    const bool loaded = LoadLevel(file, "fuzz.kql", data[0] & 1).Ok();
    if (!loaded && !NothingPlaced()) std::abort();
    std::fclose(file);
    if (loaded) PlayFrames(6);
    EndLevel();
    ResetLevelFile();
    ResetReporting();
    return 0;
}
