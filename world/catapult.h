#pragma once
// A structure that pushes the objects touching its circles in one
// direction, the harder the nearer they are to it. One with INACTIVE frames
// alternates: it pushes while its ACTIVE frames play once, rests while the
// INACTIVE frames play once, and wakes again only while it is low enough in
// the view. One without INACTIVE frames pushes all the time.

#include <cstdint>

#include "defs/properties.h"
#include "world/structure.h"

class cCatapult : public cStructure {
public:
    cCatapult(int x, int y, cProperties* type);
    ~cCatapult() override;
    int Update() override;

    cFixed pushAngle;                  // direction of the push, 256 per turn
    int32_t maximumAcceleration = 250;  // pixels/s² at distance 0
    int32_t maximumSpeed = 0;           // pixels/s at distance 0
    int32_t limitSpeed = 0;             // top the speed up instead of adding it
    int32_t range = 150;                // the push falls to 0 at this distance
    int32_t heightToActivate = 480;     // pixels above the view's bottom edge
    int32_t active = 0;
    cFixed pushGranularity;  // seconds between pushes and length of each
    cRange<cImage> activeFrames;
    cRange<cImage> inactiveFrames;
    int32_t nextPushTick;

    // The sequence it plays has run out and its last frame has been shown
    // for its delay.
    bool SequenceOver() const;
};

// The FindCircleHit filter by which a catapult pushes what it touches.
// Objects not influenced by catapults are not handled (0).
int CatapultPush(cMovable* catapult, cMovable* object, const cCircle& catapultCircle, const cCircle& objectCircle);

cGameObject* CreateCatapult(int x, int y, cProperties* definition);
