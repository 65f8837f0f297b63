#include "core/core_reset.h"

#include "core/positionable.h"
#include "core/random.h"

void ResetCoreFloor() {
    kq::ResetRandom();
    ResetPositionables();
}
