#pragma once
// Flying debris: parts of the parts pool thrown out of a destroyed weapon.
// Each swells once to a random size and back, falls under gravity, lands on
// platforms and ends with a splash when it falls into the water, or when its
// animation ends if that is not looped.

#include <cstdint>

#include "core/fixed.h"
#include "world/game_object.h"

class cProperties;

class cParts : public cGameObject {
public:
    // Appended to the parts list at (x, y), flying at speed (pixels per
    // second) along the angle; plays "MOVING", looped unless the type's
    // "*LOOP_ANIMATION" is false. It swells by up to "*MAX_SCALE" (one
    // random draw).
    cParts(int x, int y, cFixed speed, cFixed angle, cProperties* definition);
    int Update() override;

    cFixed maxGrowth;
    cFixed growthRate;            // per second; equal to the max growth
    cFixed growthDirection = 1;   // +1 swelling, -1 shrinking, 0 done
    int32_t createdAt;            // ticks
    int32_t growthClock;          // ticks
};

// count parts around (x, y), each flying out at a random speed under
// 300 pixels per second in the direction of its random offset; none with
// the "Low Detail Level" setting on or with an empty parts pool.
void CreateParts(int x, int y, int count);
