#pragma once
// "Debug Info": every object's shapes drawn over the play field, so that a
// level maker sees what collides with what.

// Draws onto the info surface, which the caller has cleared.
void DrawDebugOutlines();
