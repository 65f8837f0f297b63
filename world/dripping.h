#pragma once
// Dripping scenery: plays its "MOVING" animation, lets a drop (the
// "WATER DROP" falling scenery) fall from its first spot, waits up to two
// seconds and drips again. With the "Low Detail Level" setting it stands
// still and makes no drops.
//
// Drops lie on the platforms they land on until the water reaches them. At
// the top of the level the water stops rising, so there they would pile up
// without end, and with them the work of every frame. A drop therefore
// soaks away once it has lain still for as long as the longest time its
// dripping takes from one drop to the next: by then the next drop lies in
// its place, so the spot under a dripping still always shows a drop, and a
// dripping keeps only a few drops alive at a time.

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
    // The longest time from one drop to the next: the "MOVING" animation
    // and the longest pause; how long its drops may lie still.
    int32_t dropSoakTicks = 0;
};

// The creator of "DRIPPING".
cGameObject* CreateDripping(int x, int y, cProperties* definition);
