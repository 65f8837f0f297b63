#include "world/inflamable.h"

#include "world/game_assets.h"
#include "world/hurting.h"

cInflamable::cInflamable(int ix, int iy, cProperties* definition) : cWeapon(ix, iy, definition, "MOVING") {
    moveToContact = 0;
    if (definition) onFire = definition->GetSequence("ON FIRE");
}

void cInflamable::HitBy(cFixed, cWeapon*) {
    // A burning object cannot catch fire again.
    if (removed) return;
    removed = 1;
    // Catching fire changes only its frames; its sounds play on as they were.
    PlaySequence(onFire.first, onFire.last, 1);
}

int cInflamable::Update() {
    cWeapon::Update();
    StandOnStructures();
    if (landed && removed) {
        // With no fire to become, it simply burns away.
        if (cProperties* fire = gAssets.hurting.PickUniform()) new cHurting(x, y, fire);
        return 0;
    }
    return SplashIfBelowView() ? 0 : 1;
}

cGameObject* CreateInflamable(int x, int y, cProperties* definition) { return new cInflamable(x, y, definition); }
