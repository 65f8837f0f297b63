/*
 * Flies an accelerating missile along its firing angle until something ends the flight. Contact, a
 * clamped position or earlier removal leads to the blast, while merely leaving the visible field
 * removes it silently.
 */
#include "world/rocket.h"

#include "services/game_clock.h"
#include "world/bullet.h"
#include "world/game_assets.h"

const char* RocketSequence(cFixed firingAngle) {
    if (firingAngle == cFixed(0)) return "MOVING RIGHT";
    if (firingAngle == cFixed(64)) return "MOVING UP";
    return "MOVING LEFT";
}

cRocket::cRocket(int rx, int ry, cFixed firingAngle, cGameObject* shooter)
    : cWeapon(rx, ry, gAssets.rocket, RocketSequence(firingAngle)) {
    SetSpeedPolar(cFixed(kRocketSpeed), firingAngle);
    SetAccelerationPolar(cFixed(kRocketAcceleration), firingAngle);
    owner = shooter;
    // The shooter cannot be hit by its own rocket during launch; Update cuts this short for the
    // blast.
    ownerImmuneUntil = ReadTicks() + kOwnerImmunity;
    pushAlongMovement = 0;
}

int cRocket::Update() {
    LeaveWeaponTrail(*this);
    cWeapon::Update();
    // The order matters: a rocket already removed skips the contact test and goes straight to the
    // blast.
    if (!removed && !HitTest(circleShapes, true) && !clamped) return IsInVisibleField() ? 1 : 0;
    // The blast reaches the shooter too.
    ownerImmuneUntil = ReadTicks();
    AreaHit(kBlastRadius, false);
    return 0;
}
