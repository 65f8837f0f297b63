#pragma once
// The base of every world object that hurts, pushes or breaks other objects:
// the projectiles a character fires and the hazards of the level. It reads
// the damage and push values of its type, runs the hit tests that apply it
// to bubbles, players, other weapons and bonuses, and explodes when it goes
// away inside the visible play field. Each subclass decides when it tests
// and what follows.
//
// Weapons live in the hazard list, newest first.

#include <cstdint>

#include "core/fixed.h"
#include "core/shapes.h"
#include "world/game_object.h"

class cProperties;

// The visible play field is this many rows high; its bottom row is the
// water level.
inline constexpr int kVisibleFieldHeight = 480;
// Points a hit earns on top of the type's score value when it stuns (or
// finds dead) an active player.
inline constexpr int kStunBonusPoints = 50;

class cWeapon : public cGameObject {
public:
    // At the front of the hazard list; plays the label's frames and sounds
    // looped; at (x, y); reads the type's weapon values. No owner, timer now.
    cWeapon(int x, int y, cProperties* type, const char* label);
    // Inside the visible play field: an "EXPLODE" effect of the type at the
    // weapon, drawn at the weapon's angle, and the type's flying parts.
    ~cWeapon() override;
    // Movement, and death on running into an impenetrable structure when
    // the type is influenced by them. Reports 0: every subclass decides.
    int Update() override;
    bool IsMoving() override;
    cWeapon* AsWeapon() override { return this; }
    // Another weapon hit this one: it loses the attacker's armour power and
    // dies when none is left.
    virtual void HitBy(cFixed hitAngle, cWeapon* attacker);

    // The shape swept against the bubbles, players, weapons and bonuses, in
    // that order, stopping at the first list with a hit. Test only: nothing
    // is done to what is touched, and invulnerable weapons do not count.
    int HitTest(cList* shape, bool testOnly);
    // The same four tests, all of them, for a blast circle centred on the
    // weapon. 1 when any hit.
    int AreaHit(int radius, bool testOnly);
    // The same with circles of the weapon's own (offsets from its position),
    // searched together: something touching two of them is hit once.
    int AreaHit(cList* circles, bool testOnly);
    // Some part of the box lies between the water level and the top of the
    // visible play field. Without a play field nothing is visible.
    bool IsInVisibleField() const;
    // The direction a hit pushes the victim in: the weapon's own movement,
    // or from the weapon to the victim.
    cFixed PushAngle(const cMovable& victim) const;

    int32_t armour = 1;
    int32_t armourPower = 0;
    int32_t pushPower = 0;
    cFixed instantPushSpeed;
    int32_t pushAlongMovement = 1;
    int32_t invulnerable = 0;
    int32_t platformTime = 0;  // ticks
    int32_t moveToContact = 1;
    int32_t partsOnKill = 0;
    // Gets the points for hits, and passes through its own shots while they
    // leave: the shooting character, or a turret, whose empty AddScore
    // makes its hits score nothing. None once the owner has gone: a shot
    // outlives the turret that fired it, and its hits then score nothing.
    cObjectRef<cGameObject> owner;
    int32_t ownerImmuneUntil;     // ticks
    int32_t timer;                // next trail or fuse end, ticks

private:
    // The blast circle of AreaHit, kept here so that an explosion needs no
    // allocation.
    cCircle blast_{0, 0, 0};
};

// Every hit test of a weapon (HitTest, AreaHit) is one search with a number
// of its own. The objects it hits carry that number, so that a fire of three
// circles hurts two players standing in it once each, not once for every
// circle that reaches them. The number only has to differ from search to
// search.
struct cHitSearch {
    uint32_t current = 0;
};
extern cHitSearch gHitSearch;

// *IGNORE_PLATFORMS seconds as whole ticks, a half going up.
int32_t SecondsToTicks(cFixed seconds);
