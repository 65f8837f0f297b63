#pragma once
// One game: made from its setup, run a step at a time on the records of
// its source. Everything the world starts from is put back here (the clock
// at step 0, the generator at the seed, the view, the free bubbles), so
// that a game begun twice from one setup is the same game, in this
// process or another.

#include <cstdint>
#include <optional>
#include <string>

#include "services/game_setup.h"
#include "services/input_record.h"
#include "services/status.h"

struct cGame {
    cGameSetup setup;
    std::string levelName;
    int32_t step = 0;      // steps taken, the paused ones too
    int32_t winStep = -1;  // the step a player won in, or -1
};
extern cGame gGame;
void ResetGame();

// The options of the settings that change the world, and back.
uint8_t GameOptionsOfSettings();
void ApplyGameOptions(uint8_t options);

// A game played at this machine: the level's text, the seed, where the
// view starts, the participants the settings select with the controllers
// they have here (their pads are opened), the options of the settings.
cGameSetup LocalGameSetup(std::string levelText, uint32_t seed, int32_t startScroll);
// A level's name as a replay and its file name give it: the file's name
// without its folder and extension.
std::string LevelNameOf(const std::string& path);
// The seed for the next game: fixedSeed when set, else one from the time.
uint32_t NextGameSeed(std::optional<uint32_t> fixedSeed);

// Empties the world and begins the setup's game at step 0, paused until
// the loop starts it. The surfaces must have been made with the setup's No
// Parallax option (ApplyGameOptions before LoadGameAssets). The failure of
// reading the setup's level (a parse error, which names the level as the
// file levelName.kql, or an object these definitions do not have), which
// leaves the world as it was.
cStatus BeginGame(const cGameSetup& setup, const std::string& levelName);
// The same game once more from step 0, running.
void RestartGame();
// One step on the record: its commands, then, unless the game is paused,
// the clock, the ambience, the camera and the world. True when the world
// moved.
bool RunStep(const cInputRecord& record);
