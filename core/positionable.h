#pragma once
// A point in world coordinates on one surface, kept both in whole pixels and
// in fixed point; and the same with a bounding box. World x grows to the
// right, y upward, one unit per screen pixel.

#include <cstdint>

#include "core/fixed.h"
#include "core/list.h"

// The surface an object lives on (display/surfaces.h): its size and side
// margin keep the object inside, its scroll position and drawing target
// place its picture, and it marks what needs redraw.
class cSurface;

// The surface every new positionable belongs to. The display sets it when it
// creates the play field and clears it when the play field goes away; while
// there is none, objects are created without a surface (they neither keep
// inside margins nor draw).
struct cPositionables {
    cSurface* playField = nullptr;
};
extern cPositionables gPositionables;
void ResetPositionables();

class cPositionable : public cList {
public:
    cPositionable();
    ~cPositionable() override = default;
    // fixed x, y = the arguments; x, y = their integer values (half up).
    virtual void SetFixedPosition(cFixed fx, cFixed fy);
    // x, y = the arguments; fixed x, y = the same times 256.
    virtual void SetPosition(int x, int y);

    int x = 0;
    int y = 0;
    cFixed fixedX;
    cFixed fixedY;
    cSurface* surface = nullptr;
};

class cXPositionable : public cPositionable {
public:
    // For displayables the bounding box, top >= bottom since y grows upward.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
