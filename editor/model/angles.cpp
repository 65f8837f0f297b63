/*
 * Multiplies before dividing in both directions, so 45 degrees gives exactly 32.0.
 */
#include "editor/model/angles.h"

cFixed DegreesToAngle(int degrees) { return cFixed(degrees) * 256 / kDegreesPerTurn; }

int AngleToDegrees(cFixed angle) { return (angle * kDegreesPerTurn / 256).ToInt(); }
