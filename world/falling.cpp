/*
 * Moves a falling weapon and settles it on platforms before testing for hits; a hit returns first,
 * so no splash follows.
 */
#include "world/falling.h"

cFalling::cFalling(int fx, int fy, cProperties* definition) : cWeapon(fx, fy, definition, "MOVING") {}

int cFalling::Update() {
    if (removed) return 0;
    LeaveTrail();
    cWeapon::Update();
    StandOnStructures();
    if (HitTest(circleShapes, false)) return 0;
    return SplashIfBelowView() ? 0 : 1;
}

cGameObject* CreateFalling(int x, int y, cProperties* definition) { return new cFalling(x, y, definition); }
