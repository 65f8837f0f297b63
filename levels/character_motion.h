#pragma once
// How a character gets about without its jetpack, in the terms a level
// check needs: where its foot and body are, how far the side margins let it
// go, and its height tick by tick in the air, integrated exactly as the
// game moves it. The shapes come from the character's type definition, the
// speeds from the character itself.

#include <cstdint>
#include <vector>

#include "core/fixed.h"

class cProperties;
class cSurface;

struct cBodyCircle {
    int x, y, radius;  // offset from the position, y downward
};

struct cCharacterMotion {
    // The foot line lies footOffset below the position and spans footFrom to
    // footTo beside it; a character stands on a platform line that its
    // foot overlaps.
    int footOffset = 0;
    int footFrom = 0;
    int footTo = 0;
    std::vector<cBodyCircle> body;  // the standing shape
    // The positions the side margins leave to the character's picture.
    int lowestX = 0;
    int highestX = 0;
    // A character whose y reaches this has climbed out of the level.
    int levelTop = 0;
    // The highest y at which a new character leaves its bubble: the lowest
    // screen, up to where bubbles burst.
    int releaseHeight = 0;
    // Fixed-point x a character covers in one tick in the air or walking.
    int32_t stepX = 0;
};

// The character of the first PLAYER definition in a field of the given
// surface's size (the play field's numbers without one). False when there
// is no such definition or it has no foot line.
bool ReadCharacterMotion(const cSurface* field, cCharacterMotion& out);

// One tick of a character's height in the air: gravity pulls at it and
// nothing else acts vertically.
struct cFall {
    cFixed y;       // fixed-point height of the position
    cFixed speedY;  // pixels per second, upward positive
    int WholeY() const { return y.ToInt(); }
    void Tick();
};

// Starts of the three ways into the air.
cFall JumpFrom(cFixed y);       // the jump, or the hop off the top of stairs
cFall DropFrom(cFixed y);       // walking off an edge, or letting go of stairs
cFall ClimbDownFrom(cFixed y);  // climbing down out of the bottom of stairs

// Fixed-point y a climbing character rises in one tick.
cFixed ClimbStep();
