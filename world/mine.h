#pragma once
// The mine: dropped, it falls onto a platform and blows up when its fuse has
// burnt down or when another weapon destroys it. Its blast spares nobody,
// not even the player who laid it, who still gets the points.

#include "world/weapon.h"

// Ticks from laying a mine or a thumper until it goes off.
inline constexpr int32_t kFuseTicks = 126;

class cMine : public cWeapon {
public:
    // Of the standard mine type, playing "MOVING", at (x, y), at rest.
    cMine(int x, int y, cGameObject* layer);
    int Update() override;
};
