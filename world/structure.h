#pragma once
// Structures are the platforms of the level: their LINE shapes are the
// horizontal platform lines movable objects land on, their circle shapes
// can make them impenetrable to some objects. They live in the structure
// list and end themselves once their top edge is below the view, which
// never returns downward during play.
//
// What movement needs of a structure is only what every displayable has:
// its position and its line and circle shapes. This base class adds the
// impenetrable flag and the filter that enforces it.

#include <cstdint>

#include "world/game_object.h"

class cCircle;

class cStructure : public cGameObject {
public:
    // Appended to the structure list; plays the frames of the label looped
    // (none: all frames of the type); at (x, y); reads "*INPENETRABLE".
    cStructure(int x, int y, cProperties* type, const char* label);
    ~cStructure() override;
    // The game object's update; finished when removed or when the top edge
    // is below the view's bottom edge.
    int Update() override;

    int32_t impenetrable = 0;
};

// The FindCircleHit filter of characters and weapons over the structure
// list: an object influenced by impenetrable structures is held back from
// moving into one (sideways always; upward always; downward only when it
// does not fall through them). Nonzero when it acted.
int ImpenetrableFilter(cMovable* mover, cMovable* structure, const cCircle& moverCircle,
                       const cCircle& structureCircle);
