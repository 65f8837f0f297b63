#pragma once
// A platform that shuttles along its waypoints, end to end and back again
// (A, B, C, B, A, ...), at a steady speed, taking along whatever stands on
// its platform line. Its speed is part of the level record.

#include <cstdint>

#include "world/structure.h"

class cSpot;

class cMovingStructure : public cStructure {
public:
    cMovingStructure(int x, int y, cProperties* type);
    ~cMovingStructure() override;
    int Update() override;
    // The waypoints, then "SPEED" (default 50).
    void ReadLevelEntries(cList* firstEntry) override;
    void WriteLevelEntries() override;
    // A handle of its own and one for each waypoint.
    cEditable* CreateEditable(int selected) override;
    // A moving structure always counts as moving, so the view keeps it
    // active while it is above the view during play.
    bool IsMoving() override { return true; }

    int32_t speed = kDefaultSpeed;  // pixels per second
    cSpot* target = nullptr;        // the waypoint it is heading for
    int32_t lastTick;
    int32_t forward = 1;  // 1 while running through the waypoints in list order

    static constexpr int32_t kDefaultSpeed = 50;
};

cGameObject* CreateMovingStructure(int x, int y, cProperties* definition);
