#pragma once
// Dripping scenery: plays its "MOVING" animation, lets a drop (the
// "WATER DROP" falling scenery) fall from its first spot, waits up to two
// seconds and drips again. With the "Low Detail Level" setting it stands
// still and makes no drops.

#include "core/list.h"
#include "world/scenery.h"

class cImage;

class cDripping : public cScenery {
public:
    // A scenery of all the type's frames looped at (x, y), then its
    // "MOVING" frames once.
    cDripping(int x, int y, cProperties* type);
    ~cDripping() override;
    int Update() override;

    const cImage* movingFirst = nullptr;
    const cImage* movingLast = nullptr;
};

// The creator of "DRIPPING".
cGameObject* CreateDripping(int x, int y, cProperties* definition);
