#pragma once
// The climbable objects characters hold on to. They only show their frames;
// the characters find them in the stairs list.

#include "world/game_object.h"

class cStairs : public cGameObject {
public:
    // Appended to the stairs list, all frames looping, at (x, y).
    cStairs(int x, int y, cProperties* type);
    ~cStairs() override;
};

cGameObject* CreateStairs(int x, int y, cProperties* definition);
