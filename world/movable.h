#pragma once
// Everything in the game that moves: a speed and an acceleration integrated
// over the play time since the last update, plus any number of timed pushes,
// and the collision building blocks the object classes combine in their own
// updates (platforms, carrying, swept circle hits).
//
// Speeds are pixels per second, accelerations pixels per second squared,
// both cFixed; world y grows upward, so falling means a negative speed y.

#include <cstdint>

#include "core/fixed.h"
#include "objects/audible.h"
#include "objects/circle_index.h"

class cCircle;
class cLine;
class cProperties;

// The pull that StandOnStructures applies: -250 pixels per second squared.
inline constexpr cFixed kGravity = cFixed::FromRaw(-64000);
// A landing object slower than this (and not rising) comes to rest.
inline constexpr cFixed kRestSpeed = cFixed(70);
// On a platform a sideways speed below this stops at once.
inline constexpr cFixed kFrictionStopSpeed = cFixed(10);
// Friction brakes by a push of this length whose acceleration cancels the
// speed over one second, so the speed halves every half second.
inline constexpr cFixed kFrictionPushDuration = cFixed::FromRaw(128);
// The landing height before the first contact with a platform.
inline constexpr int32_t kNoLandingHeight = 2147483647;

// A timed force: while it lasts it moves its object by its own integrated
// velocity; when it runs out it hands that velocity over to the object.
class cPush : public cList {
public:
    // Put at the front of the pushes list whose head is given; last tick is
    // the current tick.
    cPush(cList** head, cFixed duration, cFixed speedX, cFixed speedY, cFixed accelerationX, cFixed accelerationY);

    cFixed speedX;
    cFixed speedY;
    cFixed accelerationX;
    cFixed accelerationY;
    cFixed remaining;  // seconds of life left
    int32_t lastTick;
};

// The lists that swept circle tests search with many objects in them keep a
// circle index, made at their first search, so that a test meets only what
// is near its path; the others are walked.
struct cCollisionIndexes {
    cCircleIndex structure;
    cCircleIndex hazard;
    cCircleIndex bonus;
};
extern cCollisionIndexes gCollisionIndexes;
// The indexes let go of their lists; the next search makes them again.
void ResetCollisionIndexes();

class cMovable;

// What a touch found by FindCircleHit means to the caller: nonzero accepts
// it, 0 ignores it and the search goes on. The filter may move the mover.
// The objects of the lists searched are movables (game objects).
using cHitFilter = int (*)(cMovable* mover, cMovable* other, const cCircle& moverCircle, const cCircle& otherCircle);

class cMovable : public cAudible {
public:
    // Reads "*HORIZONTAL_FRICTION", "*ONE_TIME_BOUNCE" and "*BOUNCE_LOSS"
    // from the type's properties (type may be none: the defaults).
    explicit cMovable(cProperties* type);
    // Also deletes the pushes.
    ~cMovable() override;
    // Animation and sounds, then the movement since the last update.
    // Always 1.
    int Update() override;

    // Seconds since the stored tick, which becomes the current tick.
    static cFixed SecondsSince(int32_t& storedTick);

    void SetSpeedPolar(cFixed magnitude, cFixed angle);
    void AddSpeedPolar(cFixed magnitude, cFixed angle);
    void SetAccelerationPolar(cFixed magnitude, cFixed angle);
    cFixed SpeedAlong(cFixed angle) const;
    void MoveBy(cFixed distance, cFixed angle);
    void AddPush(cFixed duration, cFixed pushSpeedX, cFixed pushAccelerationX);
    void AddPushPolar(cFixed duration, cFixed speed, cFixed acceleration, cFixed angle);
    bool HasHorizontalPush() const;

    // Side walls, platforms of the structure list, friction, bouncing and
    // gravity, for one frame.
    void StandOnStructures();
    // Puts the object's foot (the first line of footLines) onto the last
    // platform line it crossed on its way down since the last update.
    bool LandOnLines(cList* footLines, cList* firstStructure);
    // For a platform (the first line of platformLines) that moved since its
    // last update: takes along every object of the list with a line within
    // the swept range; of several, the last such line decides its height.
    void CarryObjects(cList* platformLines, cList* firstObject);
    // The swept test of the object's circles (from the previous to the
    // current position) against the circles of the objects of a list, from
    // firstObject on. Returns the object hit, or none. The objects are met
    // in list order, each of the own circles in turn; a list with an index
    // gives only those near the circle's path, which are all that can be
    // touched.
    cMovable* FindCircleHit(cList* ownCircles, cList* firstObject, cHitFilter filter, const cMovable* ignored,
                            bool moveToHit);

    // speed x = -speed x / bounce loss, by the bounce-loss rule.
    cFixed Bounced(cFixed speed) const;

    int32_t previousX = 0;
    int32_t previousY = 0;
    cFixed speedX;
    cFixed speedY;
    cFixed accelerationX;
    cFixed accelerationY;
    int32_t landed = 0;
    int32_t horizontalFriction = 1;
    int32_t oneTimeBounce = 0;
    int32_t bounceLoss = 3;
    cList* pushes = nullptr;  // cPush, newest first
    int32_t lastTick;
    int32_t landingHeight = kNoLandingHeight;

private:
    // The last landing on an indexed list and where it put the foot, kept
    // while that list stays as it was: an object at rest on a platform
    // asks the same every frame.
    struct cLanding {
        const cCircleIndex* index = nullptr;  // none: nothing kept
        uint64_t changes = 0;                 // the index's count of changes then
        const cLine* foot = nullptr;
        int x = 0, footNow = 0, footBefore = 0;
        bool crossed = false;
        int height = 0;
    };
    cLanding lastLanding_;
};
