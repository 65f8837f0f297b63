#pragma once
// A heavy thing that can be shoved about: it moves like a rolling thing,
// without turning, hurts what it runs into while it moves, and every hit
// pushes it by five times the attacker's push power.

#include "world/weapon.h"

class cPushable : public cWeapon {
public:
    // At the front of the hazard list, playing "MOVING", at (x, y).
    cPushable(int x, int y, cProperties* type);
    int Update() override;
    // Adds 5 x the attacker's push power pixels per second along the hit's
    // direction; no damage.
    void HitBy(cFixed hitAngle, cWeapon* attacker) override;
};

inline constexpr int kPushableShoveFactor = 5;

cGameObject* CreatePushable(int x, int y, cProperties* definition);
