/*
 * Keeps the pixel and fixed-point forms of a position in step: each setter writes all four fields,
 * deriving one pair from the other.
 */
#include "core/positionable.h"

cPositionables gPositionables;

void ResetPositionables() { gPositionables = cPositionables{}; }

cPositionable::cPositionable() : surface(gPositionables.playField) {}

void cPositionable::SetFixedPosition(cFixed fx, cFixed fy) {
    fixedX = fx;
    fixedY = fy;
    x = fx.ToInt();
    y = fy.ToInt();
}

void cPositionable::SetPosition(int newX, int newY) {
    x = newX;
    y = newY;
    fixedX = cFixed(newX);
    fixedY = cFixed(newY);
}
