#pragma once
// One-shot effects: explosions, flashes, trails, splashes. An effect plays
// one labelled sequence of its type once, with the sound sequence of the
// same label, and lives as long as the longer of the two.

#include <cstdint>

#include "world/game_object.h"

class cEffect : public cGameObject {
public:
    // At the front of the effect list; plays the label's frames once at
    // (x, y) and its sounds once. Floating on water, it stays on the water
    // line (the bottom edge of the view) while it plays.
    cEffect(int x, int y, cProperties* type, const char* label, int floatOnWater);
    int Update() override;

    int32_t floatOnWater = 0;
};
