#include "world/falling_scenery.h"

cFallingScenery::cFallingScenery(int fx, int fy, cProperties* definition) : cScenery(fx, fy, definition, "MOVING") {}

cFallingScenery::~cFallingScenery() = default;

int cFallingScenery::Update() {
    if (removed) return 0;
    LeaveTrail();
    cGameObject::Update();
    StandOnStructures();
    return SplashIfBelowView() ? 0 : 1;
}

cGameObject* CreateFallingScenery(int x, int y, cProperties* definition) {
    return new cFallingScenery(x, y, definition);
}
