/*
 * Runs the resets of three modules in turn, holding nothing itself.
 */
#include "core/core_reset.h"

#include "core/positionable.h"
#include "core/random.h"
#include "core/walk_hints.h"

void ResetCoreFloor() {
    kq::ResetRandom();
    ResetPositionables();
    cWalkHints::Forget();
}
