/*
 * Keeps a crate falling and resting until it is removed, then throws its flares out in a fan and
 * reports its own end by returning 0.
 */
#include "world/crate.h"

#include "defs/parse.h"
#include "defs/properties.h"
#include "world/falling.h"
#include "world/game_assets.h"

cCrate::cCrate(int cx, int cy, cProperties* definition) : cWeapon(cx, cy, definition, "MOVING") { moveToContact = 0; }

cFixed FlareAngle(int i, int n) {
    // Also keeps n - 1 below from being zero.
    if (n <= 1) return cFixed(96);
    // Five flares get 96, 144, 192, 240 and 288, which wraps to 32.
    return cFixed((96 + 192 * i / (n - 1)) % 256);
}

int cCrate::Update() {
    cWeapon::Update();
    StandOnStructures();
    if (!removed) return SplashIfBelowView() ? 0 : 1;
    const int n = FindInt(type ? type->properties : nullptr, "*OBJECTS_INSIDE", kDefaultObjectsInside);
    for (int i = 0; i < n; ++i) {
        cProperties* flare = gAssets.flares.PickUniform();
        // Without a flare definition there is nothing to throw out.
        if (!flare) break;
        auto* f = new cFalling(x, y, flare);
        f->AddSpeedPolar(kFlareSpeed, FlareAngle(i, n));
    }
    return 0;
}

cGameObject* CreateCrate(int x, int y, cProperties* definition) { return new cCrate(x, y, definition); }
