/*
 * Moves a round hazard, turns its picture to match the distance rolled, then tests for contact. A
 * hit or a splash below the view ends it.
 */
#include "world/rolling.h"

#include "core/shapes.h"
#include "services/game_clock.h"

cRolling::cRolling(int rx, int ry, cProperties* definition) : cWeapon(rx, ry, definition, "MOVING") {
    moveToContact = 0;
    timer = ReadTicks();  // the rolling clock
}

int cRolling::Update() {
    cWeapon::Update();
    StandOnStructures();
    if (circleShapes) {
        const cFixed dt = SecondsSince(timer);
        // At speed 100 and radius 20, a tenth of a second turns it by 100 * 41 * 0.1 / 20 = 20.5
        // units of 1/256 turn.
        const int radius = static_cast<const cCircle*>(circleShapes)->radius;
        // A rim of no size cannot roll.
        if (radius != 0) SetAngle(-angle - speedX * kTurnPerRadius * dt / radius);
    }
    // Slow sideways speed alone does not make it harmless: one falling straight down still hits,
    // because it has not landed.
    if ((Abs(speedX) > kHarmlessSpeed || !landed) && HitTest(circleShapes, false)) return 0;
    return SplashIfBelowView() ? 0 : 1;
}

void cRolling::HitBy(cFixed hitAngle, cWeapon* attacker) {
    if (attacker->pushPower > 0 || attacker->instantPushSpeed > cFixed()) AddSpeedPolar(kRollingShove, hitAngle);
}

cGameObject* CreateRolling(int x, int y, cProperties* definition) { return new cRolling(x, y, definition); }
