#pragma once
// A black hole lies dormant, falling and resting like any loose object,
// until its armour is shot away (or it touches an impenetrable structure).
// From then on it shows its ACTIVE frames and every 12 ticks pulls the
// loose objects of the level toward itself: weapons, bonuses and debris
// whose types are influenced by black holes. Players are never pulled.

#include <cstdint>

#include "world/weapon.h"

class cBlackHole : public cWeapon {
public:
    // At the front of the hazard list, playing "MOVING", at (x, y); dormant.
    cBlackHole(int x, int y, cProperties* type);
    int Update() override;

    // Pushes every influenced object of the hazard, bonus and parts lists
    // toward the black hole.
    void Pull();

    int32_t active = 0;
    int32_t nextPull;  // ticks
};

inline constexpr int32_t kPullInterval = 12;  // ticks
inline constexpr cFixed kPullDuration = cFixed::FromRaw(51);  // about 0.2 seconds
inline constexpr cFixed kPullAcceleration = cFixed(500);

cGameObject* CreateBlackHole(int x, int y, cProperties* definition);
