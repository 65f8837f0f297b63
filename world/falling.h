#pragma once
// Something that falls: it comes down under gravity, rests on platforms,
// and hurts the first thing it touches, which also ends it.

#include "world/weapon.h"

class cFalling : public cWeapon {
public:
    // At the front of the hazard list, playing "MOVING", at (x, y).
    cFalling(int x, int y, cProperties* type);
    int Update() override;
};

cGameObject* CreateFalling(int x, int y, cProperties* definition);
