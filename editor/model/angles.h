#pragma once
// The editor shows angles in whole degrees; the game counts 256.0 per full
// turn. Both directions use the game's own integer multiply and divide, so
// that a right angle is exactly 90 degrees one way and 64.0 the other.

#include "core/fixed.h"

inline constexpr int kDegreesPerTurn = 360;

// The degrees as a cFixed, times 256, divided by 360 (truncated toward zero).
cFixed DegreesToAngle(int degrees);
// The angle times 360, divided by 256 (truncated toward zero), then to a
// whole number of degrees with a half going up.
int AngleToDegrees(cFixed angle);
