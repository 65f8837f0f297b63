// Level files against the shipped definitions: the first byte says whether
// the rest is read as a level or pasted as the editor's clipboard, and the
// objects it places then live through a few frames of play.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_game.h"
#include "levels/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGame();
    PrepareFuzzRun();
    if (size < 2) return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "rb");
    if (!file) return 0;
    bool loaded = false;
    try {
        StartLevel();
        LoadLevel(file, "fuzz.kql", data[0] & 1);
        loaded = true;
    } catch (const cFuzzEnd&) {
    }
    std::fclose(file);
    if (loaded) PlayFrames(6);
    EndLevel();
    ResetLevelFile();
    ResetReporting();
    return 0;
}
