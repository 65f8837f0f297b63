/*
 * Each update runs the weapon's own step, then hurts through the type's circles when the timer is
 * due, and tests for water last.
 */
#include "world/hurting.h"

#include "core/shapes.h"
#include "defs/properties.h"
#include "services/game_clock.h"

cHurting::cHurting(int hx, int hy, cProperties* definition) : cWeapon(hx, hy, definition, "MOVING") {
    SetCircleShapes(nullptr);
    pushAlongMovement = 0;
    moveToContact = 0;
    timer = ReadTicks();
}

int cHurting::Update() {
    cWeapon::Update();
    const int32_t now = ReadTicks();
    if (now >= timer) {
        if (type) AreaHit(type->circles, false);
        // Counted from now, so a late update is not made up for.
        timer = now + kHurtingInterval;
    }
    return SplashIfBelowView() ? 0 : 1;
}

cGameObject* CreateHurting(int x, int y, cProperties* definition) { return new cHurting(x, y, definition); }
