#pragma once
// The bullet: fast, straight, invulnerable, gone on its first hit. It cannot
// hit its shooter until it has been on its way for a while, so it never
// strikes the hand that fires it.

#include "core/fixed.h"
#include "world/weapon.h"

// Bullets leave at this speed and keep accelerating along their angle.
inline constexpr int kBulletSpeed = 200;
inline constexpr int kBulletAcceleration = 100;
// Ticks during which a projectile passes through its own shooter.
inline constexpr int32_t kOwnerImmunity = 126;

class cBullet : public cWeapon {
public:
    // Of the standard bullet type, playing "MOVING", at (x, y), moving
    // along the angle.
    cBullet(int x, int y, cFixed firingAngle, cGameObject* shooter);
    int Update() override;
};

// The trail clock of bullets and rockets: a "TRAIL" effect of the type when
// one is due (never with the low detail level), the next one 6 to 20 ticks
// later.
void LeaveWeaponTrail(cWeapon& weapon);
