/*
 * Tears down the world's process-wide state, deleting objects before the assets are freed, and
 * resets the input and objects floors last.
 */
#include "world/world_reset.h"

#include "input/input_reset.h"
#include "objects/objects_reset.h"
#include "services/play_state.h"
#include "world/bubble.h"
#include "world/camera.h"
#include "world/game_assets.h"
#include "world/movable.h"
#include "world/player.h"
#include "world/scores.h"
#include "world/type_table.h"

void ResetWorldFloor() {
    DeleteAllObjects();
    cList::DeleteAll(gLists.controller);
    ResetCollisionIndexes();
    FreeGameAssets();
    ResetWaitingLists();
    ResetCamera();
    ResetPlayers();
    // Assigning a fresh value also covers members added later.
    gBubbleSpawner = cBubbleSpawner{};
    gScores = cScores{};
    ResetInputFloor();
    ResetObjectsFloor();
}
