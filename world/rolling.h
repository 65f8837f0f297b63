#pragma once
// A round thing that rolls: gravity and platforms move it, its picture
// turns with its sideways speed as if it rolled on its rim, and while it
// moves (or is in the air) it hurts the first thing it touches and is gone.
// Lying still it is harmless. Hits that push give it a shove.

#include "world/weapon.h"

class cRolling : public cWeapon {
public:
    // At the front of the hazard list, playing "MOVING", at (x, y).
    cRolling(int x, int y, cProperties* type);
    int Update() override;
    // A pushing hit adds 50 pixels per second along the hit's direction; it
    // does no damage.
    void HitBy(cFixed hitAngle, cWeapon* attacker) override;
};

// Below this sideways speed a landed rolling or pushable thing lies still
// and hurts nobody.
inline constexpr cFixed kHarmlessSpeed = cFixed(5);
// About 256 / (2 pi): the turn, in 1/256 turns, of rolling one radius.
inline constexpr int kTurnPerRadius = 41;
inline constexpr cFixed kRollingShove = cFixed(50);

cGameObject* CreateRolling(int x, int y, cProperties* definition);
