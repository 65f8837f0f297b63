#pragma once
// Scenery that falls: drops from dripping scenery and the like. It falls
// under gravity, lands on platforms and ends with a splash in the water,
// without an explosion. A drop of a dripping also soaks away once it has
// lain still on a platform for a while (see cDripping), so that drops do
// not pile up where the water never comes.

#include "world/scenery.h"

class cFallingScenery : public cScenery {
public:
    // A scenery of the type playing "MOVING" looped at (x, y).
    cFallingScenery(int x, int y, cProperties* type);
    ~cFallingScenery() override;
    int Update() override;

    // Ticks it may lie still on a platform before it soaks away; 0 (placed
    // falling scenery) lies there for good.
    int32_t soakTicks = 0;
    int32_t restingSince = -1;  // ticks; -1 while it is not lying still
};

// The creator of "FALLING SCENERY".
cGameObject* CreateFallingScenery(int x, int y, cProperties* definition);
