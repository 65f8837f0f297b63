#pragma once
// The thumper: dropped like a mine, but when its fuse has burnt down its
// shock wave breaks the structures around it instead of hurting anyone. It
// belongs to nobody.

#include "world/weapon.h"

// How far the shock wave reaches.
inline constexpr int kThumperRadius = 30;

class cThumper : public cWeapon {
public:
    // Of the standard thumper type, playing "MOVING", at (x, y), at rest.
    cThumper(int x, int y);
    // Inside the visible play field, a scatter of 5 to 9 "EXPLOSIONS"
    // effects before the weapon's own explosion.
    ~cThumper() override;
    int Update() override;
};
