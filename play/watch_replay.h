#pragma once
// Replays played again: watched in the game's window at the pace they were
// recorded, or run at full speed without a picture to check that this
// program makes the same world of them.

#include <cstdint>
#include <string>

#include "services/status.h"

class cReplay;

// Whether the replay was recorded by this version of the program on the
// same data; when not, message says so ("FILE was recorded with version V
// on other data"). file is the name the message gives.
bool ReplayFitsHere(const cReplay& replay, const std::string& file, std::string& message);

// Plays the replay's game, with the watcher's keys of cReplaySource. The
// assets must have been loaded with the replay's options applied
// (ApplyGameOptions).
// Gives the step watching ended at, or the failure of reading the
// replay's level (BeginGame).
cResult<int32_t> WatchReplay(const cReplay& replay, const std::string& levelName);

struct cReplayCheck {
    bool identical = true;
    int32_t step = 0;   // the first step whose digest differs, or the steps checked
    std::string what;   // what differs there
};
// Runs every step of the replay and compares the world with each digest it
// recorded, and the winner with its end; the failure of reading the
// replay's level (BeginGame).
cResult<cReplayCheck> CheckReplay(const cReplay& replay, const std::string& levelName);

// A step as the time of play it falls at: "1:23".
std::string StepTime(int32_t step);
