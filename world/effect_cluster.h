#pragma once
// A burst of one-shot effects scattered over a rectangle: what a shock wave
// or a destroyed turret leaves behind.

class cProperties;

// count effects of the type's label, not floating on water, each at a
// random point of the rectangle x - rx .. x + rx - 2, y - ry .. y + ry - 2
// in steps of 2. Every effect draws two random numbers, the first for its y
// and the second for its x. A radius of 0 or less puts every effect on that
// axis of the centre.
void CreateEffectCluster(int x, int y, cProperties* type, const char* label, int count, int rx, int ry);
