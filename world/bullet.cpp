/*
 * Launches a bullet along the firing angle; each update then runs the shared weapon step, leaves a
 * trail, tests for a hit and answers 0 once the bullet is to go.
 */
#include "world/bullet.h"

#include "core/random.h"
#include "services/game_clock.h"
#include "services/settings.h"
#include "world/effect.h"
#include "world/game_assets.h"

void LeaveWeaponTrail(cWeapon& weapon) {
    if (gSettings.lowDetailLevel) return;
    const int32_t now = ReadTicks();
    if (now < weapon.timer) return;
    new cEffect(weapon.x, weapon.y, weapon.type, "TRAIL", 0);
    weapon.timer = now + 6 + kq::rand() % 15;
}

cBullet::cBullet(int bx, int by, cFixed firingAngle, cGameObject* shooter) : cWeapon(bx, by, gAssets.bullet, "MOVING") {
    SetSpeedPolar(cFixed(kBulletSpeed), firingAngle);
    SetAccelerationPolar(cFixed(kBulletAcceleration), firingAngle);
    owner = shooter;
    ownerImmuneUntil = ReadTicks() + kOwnerImmunity;
    invulnerable = 1;
}

int cBullet::Update() {
    cWeapon::Update();
    // The shared step can already have removed the bullet, and then it must leave no trail and hit
    // nothing.
    if (removed) return 0;
    LeaveWeaponTrail(*this);
    if (HitTest(circleShapes, false) || clamped) return 0;
    return IsInVisibleField() ? 1 : 0;
}
