#pragma once
// The Quorvane: the one creature of a game that rides on the water. It sits
// centred on the water line and rises with it.

#include "world/game_object.h"

class cQuorvane : public cGameObject {
public:
    // Of the first "QUORVANE" definition (none: the fatal error of the
    // definition lookup), at the front of the Quorvane list, playing all its
    // frames looped at (280, 0), the middle of the play field.
    cQuorvane();
    ~cQuorvane() override;
    // Lifts it onto the water level whenever its bottom is below it. Always
    // keeps it.
    int Update() override;
};

// The play field's middle column, where the Quorvane rides.
inline constexpr int kQuorvaneX = 280;

// Play mode creates the Quorvane once when a game starts, before the
// players; the Quorvane list owns it and DeleteAllObjects ends it.
cQuorvane* CreateQuorvane();
