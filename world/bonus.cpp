/*
 * Runs the pick-ups: Update moves the bonus, then checks in order for a burst, a touching player
 * and the water, and returns 0 once one of them applies. The touched player goes to the virtual
 * Give, through which each subclass adds to that player's fuel or armour or creates an inventory
 * item on one of two slots. CreateBonus picks the subclass by the definition's name.
 */
#include "world/bonus.h"

#include <algorithm>
#include <cctype>

#include "defs/properties.h"
#include "services/play_state.h"
#include "services/report.h"
#include "world/character.h"
#include "world/effect.h"
#include "world/inventory.h"

cBonus::cBonus(int bx, int by, const char* name) : cGameObject(FindProperties("BONUS", name)) {
    InsertFirst(&gLists.bonus);
    PlayNamedSequence("MOVING", 1);
    SetPosition(bx, by);
}

int cBonus::Update() {
    cGameObject::Update();
    StandOnStructures();
    // Tested before the touch, so a bonus shot and touched in the same update gives nothing.
    if (removed) {
        // A weapon burst it: it gives nothing.
        new cEffect(x, y, type, "EXPLODE", 0);
        return 0;
    }
    if (cMovable* touched = FindCircleHit(circleShapes, gLists.player, nullptr, nullptr, false)) {
        // The cast relies on the player list holding only cCharacter objects.
        Give(static_cast<cCharacter*>(touched));
        new cEffect(x, y, type, "PICKUP", 0);
        return 0;
    }
    return SplashIfBelowView() ? 0 : 1;
}

void cBonus::Give(cCharacter*) {}

cBonusMine::cBonusMine(int bx, int by) : cBonus(bx, by, "MINE") {}
void cBonusMine::Give(cCharacter* player) { new cInventoryMine(&player->secondSlot); }

cBonusSpread::cBonusSpread(int bx, int by) : cBonus(bx, by, "SPREAD") {}
void cBonusSpread::Give(cCharacter* player) { new cInventorySpread(&player->firstSlot); }

cBonusJetpack::cBonusJetpack(int bx, int by) : cBonus(bx, by, "JETPACK") {}
void cBonusJetpack::Give(cCharacter* player) { player->jetpackFuel += kJetpackBonusFuel; }

cBonusRocket::cBonusRocket(int bx, int by) : cBonus(bx, by, "ROCKET") {}
void cBonusRocket::Give(cCharacter* player) { new cInventoryRocket(&player->firstSlot); }

cBonusThumper::cBonusThumper(int bx, int by) : cBonus(bx, by, "THUMPER") {}
void cBonusThumper::Give(cCharacter* player) { new cInventoryThumper(&player->secondSlot); }

cBonusHealth::cBonusHealth(int bx, int by) : cBonus(bx, by, "HEALTH") {}
void cBonusHealth::Give(cCharacter* player) {
    player->armour += kHealthBonusArmour;
    // Armour can still be below zero after the gift: -50 becomes -16, and the label shows 0%.
    player->ShowLabel(FormatText("%d%%", std::max(player->armour, 0)), kHealthLabelTicks);
}

namespace {

bool SameName(const char* a, const char* b) {
    // toupper is undefined for negative char values, hence the casts.
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    // Equal only when both names end together, so MINE does not match MINES.
    return *a == *b;
}

}  // namespace

cGameObject* CreateBonus(int x, int y, cProperties* definition) {
    const char* name = definition ? definition->name.c_str() : "";
    auto is = [name](const char* candidate) { return SameName(name, candidate); };
    if (is("MINE")) return new cBonusMine(x, y);
    if (is("SPREAD")) return new cBonusSpread(x, y);
    if (is("JETPACK")) return new cBonusJetpack(x, y);
    if (is("ROCKET")) return new cBonusRocket(x, y);
    if (is("THUMPER")) return new cBonusThumper(x, y);
    return new cBonusHealth(x, y);
}
