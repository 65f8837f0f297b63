#pragma once
// A gun emplacement: it sweeps its aim back and forth between two angles
// (or round and round, when the sweep is a full turn or more) and fires a
// bullet from its "FIRE" spot at every fire delay. The aim is its drawing
// angle, so its picture turns with it. A level may give each turret its
// own sweep, speed, delay and armour.

#include <cstdint>

#include "defs/properties.h"
#include "world/weapon.h"

class cTurret : public cWeapon {
public:
    // At the front of the hazard list, playing "MOVING", at (x, y), aimed
    // at the start of its sweep.
    cTurret(int x, int y, cProperties* type);
    // Deletes the spots and leaves a cluster of explosions over its box.
    ~cTurret() override;
    int Update() override;
    // The waypoints, then "ROTATION_SPEED", "ROTATION_START",
    // "ROTATION_END", "FIRE_DELAY" and "ARMOR", each defaulting to the
    // current value (the angles are whole in the level, but a missing one
    // keeps the definition's fraction); the aim goes back to the start angle.
    void ReadLevelEntries(cList* firstEntry) override;
    void WriteLevelEntries() override;
    // A handle that shows the sweep.
    cEditable* CreateEditable(int selected) override;

    // The aim, in 1/256 turns: the drawing angle.
    cFixed Aim() const { return -angle; }
    // The fire delay in seconds, as the level file holds it.
    cFixed FireDelaySeconds() const;

    cFixed rotationSpeed;       // 1/256 turns per second
    cFixed direction = 1;       // +1 or -1
    cFixed rotationStart;       // 1/256 turns
    cFixed rotationEnd;         // 1/256 turns
    int32_t fireDelay = 0;      // ticks
    int32_t nextShot;           // ticks
    int32_t rotationClock;      // ticks
    cRange<cImage> movingFrames;
    cRange<cImage> fireFrames;
    cList* fireSpots = nullptr;  // cSpot copies of the type's "FIRE" spots, owned
};

inline constexpr int kFullTurn = 256;
inline constexpr int kExplosionsMin = 5;
inline constexpr int kExplosionsSpread = 5;

cGameObject* CreateTurret(int x, int y, cProperties* definition);
