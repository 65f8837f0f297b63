/*
 * Resets the replays first, then hands on to the levels floor.
 */
#include "replay/replay_reset.h"

#include "levels/levels_reset.h"
#include "replay/replay_folder.h"

void ResetReplayFloor() {
    ResetReplays();
    ResetLevelsFloor();
}
