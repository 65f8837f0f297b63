#pragma once
// Fire and the like: it hangs where it is (no gravity), nothing can hit
// it, and every 12 ticks it hurts everything inside any of its type's
// circles. It ends only in the water.

#include <cstdint>

#include "world/weapon.h"

class cHurting : public cWeapon {
public:
    // At the front of the hazard list, playing "MOVING", at (x, y), without
    // a collision shape of its own.
    cHurting(int x, int y, cProperties* type);
    int Update() override;
};

inline constexpr int32_t kHurtingInterval = 12;  // ticks

cGameObject* CreateHurting(int x, int y, cProperties* definition);
