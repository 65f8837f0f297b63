#pragma once
// A machine that spits out rolling things, 2 to 6 seconds apart, from the
// first spot of its type. Weapons cannot break it; it ends only when it
// sinks below the water.

#include "world/weapon.h"

class cMachine : public cWeapon {
public:
    // At the front of the hazard list, playing "MOVING", at (x, y); the
    // first throw is 126 to 377 ticks away (one random draw).
    cMachine(int x, int y, cProperties* type);
    int Update() override;
};

inline constexpr int32_t kThrowDelay = 126;        // ticks
inline constexpr int32_t kThrowDelaySpread = 252;  // ticks
inline constexpr cFixed kThrowSpeed = cFixed(100);

cGameObject* CreateMachine(int x, int y, cProperties* definition);
