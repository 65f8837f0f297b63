/*
 * Each update moves the object, settles it on structures, tests for water and only then runs the
 * soak timer.
 */
#include "world/falling_scenery.h"

#include "services/game_clock.h"

cFallingScenery::cFallingScenery(int fx, int fy, cProperties* definition) : cScenery(fx, fy, definition, "MOVING") {}

cFallingScenery::~cFallingScenery() = default;

int cFallingScenery::Update() {
    if (removed) return 0;
    LeaveTrail();
    cGameObject::Update();
    StandOnStructures();
    if (SplashIfBelowView()) return 0;
    if (soakTicks > 0 && landed) {
        const int32_t now = ReadTicks();
        // The first landed update only notes the time; leaving the platform resets it, so only one
        // unbroken rest counts.
        if (restingSince < 0) restingSince = now;
        else if (now - restingSince >= soakTicks) return 0;
    } else {
        restingSince = -1;
    }
    return 1;
}

cGameObject* CreateFallingScenery(int x, int y, cProperties* definition) {
    return new cFallingScenery(x, y, definition);
}
