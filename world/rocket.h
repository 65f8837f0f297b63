#pragma once
// The rocket: slow at first, accelerating, and on contact with anything (or
// at the side margins, or when shot down) a blast that reaches every object
// around it, its own shooter included.

#include "core/fixed.h"
#include "world/weapon.h"

inline constexpr int kRocketSpeed = 50;
inline constexpr int kRocketAcceleration = 100;
// The radius of the blast of rockets and mines.
inline constexpr int kBlastRadius = 100;

class cRocket : public cWeapon {
public:
    // Of the standard rocket type, at (x, y), moving along the angle; it
    // shows "MOVING RIGHT" for angle 0, "MOVING UP" for 64 and
    // "MOVING LEFT" for any other.
    cRocket(int x, int y, cFixed firingAngle, cGameObject* shooter);
    int Update() override;
};

// The sequence label a rocket fired at that angle shows.
const char* RocketSequence(cFixed firingAngle);
