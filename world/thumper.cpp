/*
 * A fused weapon that rests on structures until its time is up or it is removed, then marks the
 * structures its circle reaches as removed. Update then returns 0, UpdateList deletes the thumper,
 * and the destructor scatters effects.
 */
#include "world/thumper.h"

#include "core/random.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "world/effect_cluster.h"
#include "world/game_assets.h"
#include "world/mine.h"

namespace {

// The shock wave breaks every structure it reaches.
int Break(cMovable*, cMovable* structure, const cCircle&, const cCircle&) {
    static_cast<cGameObject*>(structure)->removed = 1;
    return 1;
}

}  // namespace

cThumper::cThumper(int tx, int ty) : cWeapon(tx, ty, gAssets.thumper, "MOVING") {
    pushAlongMovement = 0;
    moveToContact = 0;
    timer = ReadTicks() + kFuseTicks;
}

cThumper::~cThumper() {
    if (!IsInVisibleField()) return;
    const int count = 5 + kq::rand() % 5;
    CreateEffectCluster(x, y, type, "EXPLOSIONS", count, 80, 5);
}

int cThumper::Update() {
    cWeapon::Update();
    StandOnStructures();
    // A thumper removed before its fuse ends does not stop here: its wave goes off at once.
    if (ReadTicks() < timer && !removed) return SplashIfBelowView() ? 0 : 1;
    cCircle wave(0, 0, kThumperRadius);
    FindCircleHit(&wave, gLists.structure, Break, nullptr, false);
    return 0;
}
