#pragma once
// Something that burns: any hit sets it on fire (its armour does not
// count). It falls and rests on platforms; once it lies on one while
// burning it becomes a fire of the hurting pool where it lies.

#include "defs/properties.h"
#include "world/weapon.h"

class cInflamable : public cWeapon {
public:
    // At the front of the hazard list, playing "MOVING", at (x, y).
    cInflamable(int x, int y, cProperties* type);
    int Update() override;
    // Burning is the weapon's dead flag; the first hit starts the "ON FIRE"
    // frames looping.
    void HitBy(cFixed hitAngle, cWeapon* attacker) override;

    cRange<cImage> onFire;
};

cGameObject* CreateInflamable(int x, int y, cProperties* definition);
