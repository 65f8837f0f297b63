#pragma once
// Scenery that falls: drops from dripping scenery and the like. It falls
// under gravity, lands on platforms and ends with a splash in the water,
// without an explosion.

#include "world/scenery.h"

class cFallingScenery : public cScenery {
public:
    // A scenery of the type playing "MOVING" looped at (x, y).
    cFallingScenery(int x, int y, cProperties* type);
    ~cFallingScenery() override;
    int Update() override;
};

// The creator of "FALLING SCENERY".
cGameObject* CreateFallingScenery(int x, int y, cProperties* definition);
