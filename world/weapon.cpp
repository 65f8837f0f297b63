/*
 * Holds what weapons share: reading their values, dying and hitting. A subclass calls HitTest or
 * AreaHit, which start a numbered search and pass a reaction for each list to FindCircleHit; the
 * reaction marks the object with the number and applies damage, push and score. Victims among the
 * weapons are only flagged as removed, and go when their own Update reports 0.
 */
#include "world/weapon.h"

#include "defs/parse.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "world/bubble.h"
#include "world/character.h"
#include "world/effect.h"
#include "world/parts.h"
#include "world/structure.h"

cHitSearch gHitSearch;

namespace {

cList* PropertiesOf(const cProperties* type) { return type ? type->properties : nullptr; }

// Starts a search: a number no object carries yet (0 is what new objects carry).
void BeginSearch() {
    // After the counter wraps round, 0 is skipped, since new objects carrying 0 would look as if
    // they had been hit already.
    if (++gHitSearch.current == 0) gHitSearch.current = 1;
}

// True the first time the search reaches the object, which is then marked.
bool FirstTouch(cMovable* other) {
    auto* object = static_cast<cGameObject*>(other);
    if (object->hitBySearch == gHitSearch.current) return false;
    object->hitBySearch = gHitSearch.current;
    return true;
}

// The hazard list holds weapons; anything else that stands in it is not
// something a weapon can hit.
cWeapon* AsWeapon(cMovable* object) { return static_cast<cGameObject*>(object)->AsWeapon(); }

// The reactions: what a weapon does to each object its shape touches. A
// reaction that returns 1 counts the object as hit.

int HitBubble(cMovable* mover, cMovable* other, const cCircle&, const cCircle&) {
    if (!FirstTouch(other)) return 0;
    static_cast<cBubble*>(other)->Wear(static_cast<cWeapon*>(mover)->armourPower);
    return 1;
}

int HitPlayer(cMovable* mover, cMovable* other, const cCircle&, const cCircle&) {
    if (!FirstTouch(other)) return 0;
    auto* w = static_cast<cWeapon*>(mover);
    auto* v = static_cast<cCharacter*>(other);
    const int32_t now = ReadTicks();
    // A captured player cannot be hurt, so hitting one earns nothing either.
    const bool active = !v->dead && now >= v->stunnedUntil && !v->capturedBy;
    v->Hurt(w->armourPower);
    v->Knock(w->PushAngle(*v), w->pushPower, w->instantPushSpeed, w->platformTime);
    if (active && w->owner && w->owner != v) {
        int points = w->scoreValue;
        // Read again after the hit to see what it did: a score value of 100 gives 150 when the
        // player is now stunned or dead.
        if (v->dead || ReadTicks() < v->stunnedUntil) points += kStunBonusPoints;
        w->owner->AddScore(points, v);
    }
    return 1;
}

int HitWeapon(cMovable* mover, cMovable* other, const cCircle&, const cCircle&) {
    auto* w = static_cast<cWeapon*>(mover);
    cWeapon* v = AsWeapon(other);
    // FirstTouch comes last because it marks the object, and one that cannot be hit should stay
    // unmarked.
    if (!v || v->invulnerable || !FirstTouch(other)) return 0;
    v->HitBy(w->PushAngle(*v), w);
    return 1;
}

// Test only: invulnerable weapons are passed through.
int IsVulnerableWeapon(cMovable*, cMovable* other, const cCircle&, const cCircle&) {
    const cWeapon* v = AsWeapon(other);
    return v && !v->invulnerable ? 1 : 0;
}

int HitBonus(cMovable*, cMovable* other, const cCircle&, const cCircle&) {
    if (!FirstTouch(other)) return 0;
    static_cast<cGameObject*>(other)->removed = 1;
    return 1;
}

}  // namespace

int32_t SecondsToTicks(cFixed seconds) { return (seconds * kTicksPerSecond).ToInt(); }

cWeapon::cWeapon(int wx, int wy, cProperties* definition, const char* label)
    : cGameObject(definition), ownerImmuneUntil(ReadTicks()), timer(ReadTicks()) {
    InsertFirst(&gLists.hazard);
    PlayNamedSequence(label, 1);
    // Sounds started or queued up to here are dropped, so that only the label's own sounds play.
    StopSound();
    cList::DeleteAll(soundQueue);
    PlayNamedSound(label, 1);
    SetPosition(wx, wy);
    // A hit test before the first movement sweeps from where it starts.
    previousX = x;
    previousY = y;
    // UpdateList marks an object only when its box changes or it asks for a redraw, so a weapon
    // that appears at rest is marked here.
    if (surface) surface->MarkDirty(left, top, right, bottom);
    cList* p = PropertiesOf(definition);
    armour = FindInt(p, "*ARMOR", 1);
    armourPower = FindInt(p, "*ARMOR_POWER", 0);
    pushPower = FindInt(p, "*PUSH_POWER", 0);
    instantPushSpeed = FindFixed(p, "*INSTANT_PUSH_SPEED", cFixed());
    invulnerable = FindBool(p, "*INVULNERABLE", 0);
    platformTime = SecondsToTicks(FindFixed(p, "*IGNORE_PLATFORMS", cFixed()));
    partsOnKill = FindInt(p, "*PARTS_ON_KILL", 0);
}

cWeapon::~cWeapon() {
    if (!IsInVisibleField()) return;
    auto* explosion = new cEffect(x, y, type, "EXPLODE", 0);
    // The angle is kept negated; the effect must end up drawn as the weapon.
    explosion->SetAngle(-angle);
    CreateParts(x, y, partsOnKill);
}

int cWeapon::Update() {
    cGameObject::Update();
    // This only sets the flag. The subclass's Update has to look at removed and return 0 for the
    // weapon to be deleted.
    if (influencedByImpenetrable && FindCircleHit(circleShapes, gLists.structure, ImpenetrableFilter, nullptr, false))
        removed = 1;
    return 0;
}

bool cWeapon::IsMoving() { return true; }

// Armour 3 hit with power 2 leaves 1, and a second such hit leaves -1 and removes the weapon.
// Exactly 0 removes it too.
void cWeapon::HitBy(cFixed, cWeapon* attacker) {
    armour = armour - attacker->armourPower;
    if (armour <= 0) removed = 1;
}

int cWeapon::HitTest(cList* shape, bool testOnly) {
    BeginSearch();
    // The constructor sets ownerImmuneUntil to the current time, so the owner is passed over only
    // if that time is later moved forward. Without an owner nobody is excluded.
    const cMovable* excluded = ReadTicks() < ownerImmuneUntil ? owner.Get() : nullptr;
    const bool move = moveToContact != 0;
    // Each return skips the later lists: a shot that touches a bubble and a player in the same
    // test hits only the bubble. Without a reaction, a touch alone counts.
    if (FindCircleHit(shape, gLists.bubble, testOnly ? nullptr : HitBubble, excluded, move)) return 1;
    if (FindCircleHit(shape, gLists.player, testOnly ? nullptr : HitPlayer, excluded, move)) return 1;
    if (FindCircleHit(shape, gLists.hazard, testOnly ? IsVulnerableWeapon : HitWeapon, excluded, move)) return 1;
    if (FindCircleHit(shape, gLists.bonus, testOnly ? nullptr : HitBonus, excluded, move)) return 1;
    return 0;
}

int cWeapon::AreaHit(int radius, bool testOnly) {
    // Only the radius changes; the circle's offset stays (0, 0), which keeps the blast centred on
    // the weapon.
    blast_.radius = radius;
    return AreaHit(&blast_, testOnly);
}

int cWeapon::AreaHit(cList* circles, bool testOnly) {
    BeginSearch();
    const cMovable* excluded = ReadTicks() < ownerImmuneUntil ? owner.Get() : nullptr;
    const bool move = moveToContact != 0;
    // Hits are collected without returning, so a blast that reaches a bubble still goes on to
    // players, weapons and bonuses.
    int hit = 0;
    if (FindCircleHit(circles, gLists.bubble, testOnly ? nullptr : HitBubble, excluded, move)) hit = 1;
    if (FindCircleHit(circles, gLists.player, testOnly ? nullptr : HitPlayer, excluded, move)) hit = 1;
    if (FindCircleHit(circles, gLists.hazard, testOnly ? IsVulnerableWeapon : HitWeapon, excluded, move)) hit = 1;
    if (FindCircleHit(circles, gLists.bonus, testOnly ? nullptr : HitBonus, excluded, move)) hit = 1;
    return hit;
}

bool cWeapon::IsInVisibleField() const {
    const cSurface* field = gSurfaces.playField;
    if (!field) return false;
    const int water = field->ScrollPosition();
    // With the water at 1000, a box whose top is at 1000 still counts and one at 999 does not; a
    // bottom at 1479 counts and one at 1480 does not.
    return top >= water && bottom < water + kVisibleFieldHeight;
}

// Angle takes the vertical part first. With pushAlongMovement 0, as the thumper sets it, the
// victim is pushed away from the weapon's position, whichever way the weapon moves.
cFixed cWeapon::PushAngle(const cMovable& victim) const {
    if (pushAlongMovement) return Angle(speedY, speedX);
    return Angle(victim.fixedY - fixedY, victim.fixedX - fixedX);
}
