/*
 * Keeps a laid mine falling and landing until its timer or its removal turns the update into a
 * blast.
 */
#include "world/mine.h"

#include "services/game_clock.h"
#include "world/game_assets.h"
#include "world/rocket.h"

cMine::cMine(int mx, int my, cGameObject* layer) : cWeapon(mx, my, gAssets.mine, "MOVING") {
    owner = layer;
    pushAlongMovement = 0;
    moveToContact = 0;
    timer = ReadTicks() + kFuseTicks;
}

int cMine::Update() {
    cWeapon::Update();
    StandOnStructures();
    // A mine that SplashIfBelowView reports ends without a blast.
    if (ReadTicks() < timer && !removed) return SplashIfBelowView() ? 0 : 1;
    AreaHit(kBlastRadius, false);
    return 0;
}
