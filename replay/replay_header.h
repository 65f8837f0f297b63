#pragma once
// What a replay says of itself before its steps: the program and the data
// it was recorded with, the level's name, and the game's setup.

#include <cstdint>
#include <string>

#include "services/game_setup.h"

struct cReplayHeader {
    std::string programVersion;
    uint64_t dataDigest = 0;  // of the data folder's definitions and archives
    std::string levelName;
    cGameSetup setup;
};

// The version this program writes into its replays.
const char* ProgramVersion();
