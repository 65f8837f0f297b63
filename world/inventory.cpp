/*
 * Turns a shot into objects in the world. Each weapon's Shoot finds the firing point with
 * FirePoint and creates its projectiles there; the bullet, spread and rocket entries add a FIRE
 * effect at the same point. Entries with a limited count call UseOne last, since it may delete the
 * entry.
 */
#include "world/inventory.h"

#include "core/shapes.h"
#include "defs/properties.h"
#include "world/bullet.h"
#include "world/character.h"
#include "world/effect.h"
#include "world/game_assets.h"
#include "world/mine.h"
#include "world/rocket.h"
#include "world/thumper.h"

namespace {

// The entry only borrows the icon: gAssets owns it until FreeGameAssets, and before loading the
// result is null.
const cImage* Icon(eIcon which) { return gAssets.icons[which].get(); }

}  // namespace

void FirePoint(cList* spots, int x, int y, int& fireX, int& fireY) {
    fireX = x;
    fireY = y;
    if (!spots) return;
    const auto* spot = static_cast<const cSpot*>(spots);
    // Spots count downward from the shooter while world y runs upward, hence the minus below: spot
    // (5, 3) at (100, 200) fires from (105, 197).
    fireX = x + spot->x;
    fireY = y - spot->y;
}

cInventory::cInventory(cList** slot) { InsertFirst(slot); }

void cInventory::Shoot(cList*, int, int, cFixed, cCharacter*) {}

// With a count of 1 the entry deletes itself and leaves its slot. The unlimited -1 would go to -2
// and be deleted at the first shot, so cInventoryBullet does not call this.
void cInventory::UseOne() {
    count = count - 1;
    if (count <= 0) delete this;
}

cInventoryBullet::cInventoryBullet(cList** slot) : cInventory(slot) { delay = kBulletDelay; }

void cInventoryBullet::Shoot(cList* spots, int x, int y, cFixed angle, cCharacter* owner) {
    int fx, fy;
    FirePoint(spots, x, y, fx, fy);
    new cBullet(fx, fy, angle, owner);
    new cEffect(fx, fy, gAssets.bullet, "FIRE", 0);
}

cInventorySpread::cInventorySpread(cList** slot) : cInventory(slot) {
    delay = kSpreadDelay;
    count = kSpreadCount;
    icon = Icon(kIconSpreadGun);
}

void cInventorySpread::Shoot(cList* spots, int x, int y, cFixed angle, cCharacter* owner) {
    int fx, fy;
    FirePoint(spots, x, y, fx, fy);
    new cBullet(fx, fy, angle, owner);
    new cBullet(fx, fy, angle - cFixed(kSpreadAngle), owner);
    new cBullet(fx, fy, angle + cFixed(kSpreadAngle), owner);
    new cEffect(fx, fy, gAssets.bullet, "FIRE", 0);
    UseOne();
}

cInventoryRocket::cInventoryRocket(cList** slot) : cInventory(slot) {
    delay = kRocketDelay;
    count = kRocketCount;
    icon = Icon(kIconRocket);
}

void cInventoryRocket::Shoot(cList* spots, int x, int y, cFixed angle, cCharacter* owner) {
    int fx, fy;
    FirePoint(spots, x, y, fx, fy);
    new cRocket(fx, fy, angle, owner);
    new cEffect(fx, fy, gAssets.rocket, "FIRE", 0);
    UseOne();
}

cInventoryMine::cInventoryMine(cList** slot) : cInventory(slot) {
    delay = kMineDelay;
    count = kMineCount;
    icon = Icon(kIconMine);
}

void cInventoryMine::Shoot(cList* spots, int x, int y, cFixed, cCharacter* owner) {
    int fx, fy;
    FirePoint(spots, x, y, fx, fy);
    new cMine(fx, fy, owner);
    UseOne();
}

cInventoryThumper::cInventoryThumper(cList** slot) : cInventory(slot) {
    delay = kThumperDelay;
    count = kThumperCount;
    icon = Icon(kIconThumper);
}

void cInventoryThumper::Shoot(cList* spots, int x, int y, cFixed, cCharacter*) {
    int fx, fy;
    FirePoint(spots, x, y, fx, fy);
    new cThumper(fx, fy);
    UseOne();
}
