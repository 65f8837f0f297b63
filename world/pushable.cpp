/*
 * Lets a heavy object slide, land and be shoved, and ends it when it hits something or falls into
 * the water.
 */
#include "world/pushable.h"

#include "world/rolling.h"

cPushable::cPushable(int px, int py, cProperties* definition) : cWeapon(px, py, definition, "MOVING") {
    moveToContact = 0;
}

int cPushable::Update() {
    cWeapon::Update();
    StandOnStructures();
    if ((Abs(speedX) > kHarmlessSpeed || !landed) && HitTest(circleShapes, false)) return 0;
    return SplashIfBelowView() ? 0 : 1;
}

void cPushable::HitBy(cFixed hitAngle, cWeapon* attacker) {
    // The shove grows with the attacker: a push power of 10 adds 50 pixels per second.
    AddSpeedPolar(cFixed(kPushableShoveFactor * attacker->pushPower), hitAngle);
}

cGameObject* CreatePushable(int x, int y, cProperties* definition) { return new cPushable(x, y, definition); }
