/*
 * Puts the state kept by the levels code back, then hands on to ResetWorldFloor.
 */
#include "levels/levels_reset.h"

#include "levels/level_file.h"
#include "levels/occupied.h"
#include "levels/random_level.h"
#include "world/world_reset.h"

void ResetLevelsFloor() {
    ResetLevelFile();
    ResetOccupied();
    ResetRandomLevelProperties();
    ResetWorldFloor();
}
