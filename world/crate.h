#pragma once
// A crate: it falls and rests on platforms until it is shot down, then it
// bursts into flares that fan out from up-left through straight down to
// up-right.

#include "world/weapon.h"

class cCrate : public cWeapon {
public:
    // At the front of the hazard list, playing "MOVING", at (x, y).
    cCrate(int x, int y, cProperties* type);
    int Update() override;
};

// The flares leave at this speed, pixels per second.
inline constexpr cFixed kFlareSpeed = cFixed(150);
inline constexpr int kDefaultObjectsInside = 5;

// The direction of flare i of n: 96 (up-left) for the first, 32 (up-right)
// for the last, evenly between through 192 (down). A single flare goes to
// where the fan starts.
cFixed FlareAngle(int i, int n);

cGameObject* CreateCrate(int x, int y, cProperties* definition);
