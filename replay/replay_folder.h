#pragma once
// The folder recorded games go to: one file a game, named by the date, the
// time and the level, the newest kept and the oldest deleted.

#include <ctime>
#include <string>
#include <vector>

struct cReplays {
    std::string folder;  // ends with '/'; empty: games are not recorded
};
extern cReplays gReplays;
void ResetReplays();

// A name for a game begun at that time on that level, not yet taken in the
// folder: "2024-05-01 14-03-22 demo.kqr", with " 2", " 3"... added to a
// name that is. Characters a file name cannot hold become '_'.
std::string NewReplayPath(const std::string& folder, const std::string& levelName, std::time_t when);
// The replays of the folder, the newest first.
std::vector<std::string> ReplaysInFolder(const std::string& folder);
// Makes the folder when it is missing; false when it cannot be made.
bool MakeReplayFolder(const std::string& folder);
// Makes the folder when it is missing, gives the ".part" file of a game
// that ended without its end (and that no game is writing now) its name,
// then deletes all but the newest keep replays. False when the folder
// cannot be made.
bool TidyReplayFolder(const std::string& folder, int keep);
